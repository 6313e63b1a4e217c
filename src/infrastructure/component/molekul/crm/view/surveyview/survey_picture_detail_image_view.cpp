/*
 * Fills itself through `surveychecklist::buildPage` with the editable record rule, and keeps the
 * checklist and app bar for its getters.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_image_view.h"

#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_checklist.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "presentation/crm/controllers/building_report_host.h"

SurveyPictureDetailImageView::SurveyPictureDetailImageView(BuildingReportHost& host, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SurveyPictureDetailImageView"));
    checklist_ = surveychecklist::buildPage(this, host, title, buildingband::RecordRule::Editable);
    // Must follow `buildPage`: before it this widget has no children and the search would give
    // null.
    appBar_ = findChild<GlobalAppBar*>();
}
