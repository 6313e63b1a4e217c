/*
 * Builds one building's page in a single pass of the constructor: a framed app bar, a layout for
 * entries, then an empty state that takes the remaining height. The host's type decides the
 * entries: if it is also a BuildingReportHost, two red buttons lead on to the calculation and
 * "Others" reports, otherwise the entries layout starts out empty. The host is held by reference,
 * so it must outlive any use of host().
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_picture_detail_report_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/survey_report_host.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"

#include <QLabel>
#include <QVBoxLayout>

SurveyPictureDetailReportView::SurveyPictureDetailReportView(SurveyReportHost& host, const QString& title, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("SurveyPictureDetailReportView"));
    QVBoxLayout* column = GlobalPage::frame(this, {.title = StagePage::titled(title, QStringLiteral("Survey Result"))});
    // The frame call above has to run first, since the bar is searched for among this widget's
    // children. If none is found the pointer stays null, which appBarTitle() answers with an empty
    // string.
    appBar_ = findChild<GlobalAppBar*>();
    entries_ = new QVBoxLayout;
    entries_->setContentsMargins(20, 20, 20, 0);
    entries_->setSpacing(12);
    column->addLayout(entries_);
    // The calculation and "Others" reports open from here on a host that offers them.
    if (auto* building = dynamic_cast<BuildingReportHost*>(&host)) {
        // One helper makes both buttons, so they differ only in text, object name and the function
        // they open. That function is a plain pointer copied into the press handler. The guard is
        // this page, so a press reported after the page is destroyed opens nothing.
        const auto entry = [this, building](const QString& text, const char* name, void (*open)(BuildingReportHost&)) {
            QPointer<QWidget> guard = this;
            auto* b = new ElevatedVeltaroButton({.text = text,
                                                 .textStyle = headingSemi5,
                                                 .textColor = KitColor::white,
                                                 .backgroundColor = KitColor::brandRed,
                                                 .onPressed = [guard, building, open] {
                                                     if (guard) open(*building);
                                                 },
                                                 .shape = 10,
                                                 .width = 200,
                                                 .height = 40});
            b->setObjectName(QString::fromLatin1(name));
            entries_->addWidget(b, 0, Qt::AlignLeft);
        };
        entry(QStringLiteral("Calculation"), "surveyPictureDetailReportCalculation", &buildingreport::openCalculation);
        entry(QStringLiteral("Others"), "surveyPictureDetailReportOthers", &buildingreport::openOthers);
    }
    auto* blank = new ScreenBlank({.title = QStringLiteral("Not available yet"),
                                   .desc = QStringLiteral("This part of the CRM comes with a later version.")});
    blank->setObjectName(QStringLiteral("surveyPictureDetailReportBlank"));
    column->addWidget(blank, 1);
}

QString SurveyPictureDetailReportView::appBarTitle() const {
    return appBar_ ? appBar_->titleLabel()->text() : QString();
}
