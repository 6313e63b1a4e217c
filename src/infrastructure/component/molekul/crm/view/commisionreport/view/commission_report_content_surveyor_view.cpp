/*
 * Passes the host and its own object name to CommissionShares, which builds rows and handles
 * edits.
 */
#include "infrastructure/component/molekul/crm/view/commisionreport/view/commission_report_content_surveyor_view.h"

CommissionReportContentSurveyorView::CommissionReportContentSurveyorView(CrmController& host, QWidget* parent)
    : CommissionShares(host, QStringLiteral("CommissionReportContentSurveyorView"), parent) {}
