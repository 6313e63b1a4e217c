/*
 * Assembles the commission report page from a title, the record panel and a set of two tabs. The
 * tab bodies are passed as factories, so the tab set decides when each view is built. The
 * factories hold the controller by reference, which means it must still exist whenever one of them
 * runs.
 */
#include "infrastructure/component/molekul/crm/view/commisionreport/commission_report.h"

#include "infrastructure/component/molekul/crm/view/commisionreport/view/commission_report_content_offer_view.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/view/commission_report_content_surveyor_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "presentation/crm/controllers/crm_controller.h"

CommissionReportContent::CommissionReportContent(CrmController& controller, QWidget* parent)
    : StageTabSet(QStringLiteral("CommissionReportContent"), controller.controllerPrint(),
                  {{QStringLiteral("Offer"), [&controller] { return new CommissionReportContentOfferView(controller); }},
                   {QStringLiteral("Commision Surveyor"),
                    [&controller] { return new CommissionReportContentSurveyorView(controller); }}},
                  parent) {}

CommissionReport::CommissionReport(CrmController& controller, const QString& title)
    : StagePage(QStringLiteral("CommissionReport"), titled(title, QStringLiteral("Commission Report")),
                new CommissionReportDetailView(controller), new CommissionReportContent(controller)) {}
