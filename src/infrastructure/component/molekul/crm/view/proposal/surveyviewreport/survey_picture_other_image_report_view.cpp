/*
 * Fills the shared "Others" page with report cards by handing its base class a factory that turns
 * one subject into one card. It also holds the two openers, which pass a page factory to the
 * shared opening steps, so the report differs from them only in the widget that is pushed.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"

#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_building_page.h"
#include "presentation/crm/controllers/building_report_host.h"

namespace {

SurveyOthersPage::CardFactory reportCards(BuildingReportHost* host) {
    return [host](const crm::other_detail::Datum& s) -> QWidget* {
        QStringList files;
        // A file without an address still adds an empty string, so the card's media keep the count
        // and order of the subject's files.
        for (const auto& f : s.files) files << f.file.value_or(QString());
        const QString subject = s.subject.value_or(QString());
        // Missing notes are passed as the text "null", whereas a missing subject becomes an empty
        // title.
        return new CardSubCategoryReport({.cardTitle = subject,
                                          .cardMedia = files,
                                          .cardNotes = s.notes.value_or(QStringLiteral("null")),
                                          .cardDescription = QStringLiteral("Masukan ") + subject,
                                          .hostController = host});
    };
}

}  // namespace

SurveyPictureOtherImageReportView::SurveyPictureOtherImageReportView(BuildingReportHost& host, const QString& title,
                                                                     QWidget* parent)
    : SurveyOthersPage(QStringLiteral("SurveyPictureOtherImageReportView"), host, title, Variant::Report,
                       reportCards(&host), parent) {}

// Empty while there is no list yet. Rows that are not report cards are skipped by the cast, so a
// position here need not match the row's position in the list.
QList<CardSubCategoryReport*> SurveyPictureOtherImageReportView::cards() const {
    QList<CardSubCategoryReport*> out;
    if (LazyColumn* l = list())
        for (QWidget* w : l->rows())
            if (auto* card = qobject_cast<CardSubCategoryReport*>(w)) out << card;
    return out;
}

namespace buildingreport {

void openCalculation(BuildingReportHost& host) {
    BuildingReportHost* h = &host;
    // The factory copies the pointer because the page is made only after the awaited load, when
    // this function's locals may be gone. The host itself must still be alive then.
    surveybuilding::openCalculation(host, [h](const QString& label) -> QWidget* {
        return new SurveyCalculationReportView(*h, label);
    });
}

void openOthers(BuildingReportHost& host) {
    BuildingReportHost* h = &host;
    surveybuilding::openOthers(host, [h](const QString& label) -> QWidget* {
        return new SurveyPictureOtherImageReportView(*h, label);
    });
}

}  // namespace buildingreport
