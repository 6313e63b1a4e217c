/*
 * Puts the read-only survey report together and adds no behaviour of its own. The detail page
 * hands StagePage a record panel and the tab set; the tab set hands StageTabSet one factory per
 * tab, and all of them work on the same host.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"

#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/assigment_survey_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_grid_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_picture_view.h"
#include "presentation/crm/controllers/survey_report_host.h"

// Each factory captures the host by reference and makes a new view at every call, so the host must
// outlive the last call.
SurveyReportContent::SurveyReportContent(SurveyReportHost& host, QWidget* parent)
    : StageTabSet(QStringLiteral("SurveyReportContent"), host.controllerSurvey(),
                  {{QStringLiteral("Assigned Survey"), [&host] { return new AssigmentSurveyReportView(host); }},
                   {QStringLiteral("Survey Result"), [&host] { return new SurveyReportPictureView(host); }},
                   {QStringLiteral("Grid Connection"), [&host] { return new SurveyReportGridView(host); }}},
                  parent) {}

SurveyReportDetail::SurveyReportDetail(SurveyReportHost& host, const QString& title)
    : StagePage(QStringLiteral("SurveyReportDetail"), titled(title, QStringLiteral("Survey Report")),
                new SurveyReportDetailView(host), new SurveyReportContent(host)) {}
