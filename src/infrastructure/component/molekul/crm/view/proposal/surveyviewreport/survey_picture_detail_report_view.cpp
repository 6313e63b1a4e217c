/*
 * Sets up the shared building page for the report: the base class gets the report variant and
 * three factories, one for each kind of page its cards can open.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"

#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_image_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"
#include "presentation/crm/controllers/building_report_host.h"

namespace {

// The factories keep the host's address, so the host must outlive them. A page is made only when
// its factory is called, with the label passed in then, and each call gives a new widget.
SurveyBuildingPage::Pages reportPages(BuildingReportHost* host) {
    SurveyBuildingPage::Pages pages;
    pages.pictures = [host](const QString& label) -> QWidget* { return new SurveyPictureDetailImageReportView(*host, label); };
    pages.others = [host](const QString& label) -> QWidget* { return new SurveyPictureOtherImageReportView(*host, label); };
    pages.calculation = [host](const QString& label) -> QWidget* { return new SurveyCalculationReportView(*host, label); };
    return pages;
}

}  // namespace

SurveyPictureDetailReportView::SurveyPictureDetailReportView(BuildingReportHost& host, const QString& title, QWidget* parent)
    : SurveyBuildingPage(QStringLiteral("SurveyPictureDetailReportView"), host, title, Variant::Report, reportPages(&host),
                         parent) {}
