/*
 * Leaves the building of the page to the shared checklist builder and keeps pointers to the two
 * parts its getters hand out.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_image_report_view.h"

#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_checklist.h"
#include "infrastructure/component/organism/global/global_app_bar.h"

SurveyPictureDetailImageReportView::SurveyPictureDetailImageReportView(BuildingReportHost& host, const QString& title,
                                                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SurveyPictureDetailImageReportView"));
    checklist_ = surveychecklist::buildPage(this, host, title, buildingband::RecordRule::ReportLeadFallback);
    // The builder returns only the checklist, so the bar is searched by type among the
    // descendants, which works only after the build.
    appBar_ = findChild<GlobalAppBar*>();
}
