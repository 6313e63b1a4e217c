#include "infrastructure/component/molekul/crm/view/commisionreport/commission_report.h"

#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "presentation/crm/controllers/crm_controller.h"

CommissionReportContent::CommissionReportContent(CrmController& controller, QWidget* parent)
    : StageTabSet(QStringLiteral("CommissionReportContent"), controller.controllerPrint(),
                  {{QStringLiteral("Offer"),
                    [] { return laterBody(QStringLiteral("CommissionReportContentOfferView"), QStringLiteral("Offer")); }},
                   {QStringLiteral("Commision Surveyor"),
                    [] {
                        return laterBody(QStringLiteral("CommissionReportContentSurveyorView"),
                                         QStringLiteral("Commision Surveyor"));
                    }}},
                  parent) {}

CommissionReport::CommissionReport(CrmController& controller, const QString& title)
    : StagePage(QStringLiteral("CommissionReport"), titled(title, QStringLiteral("Commission Report")),
                new CommissionReportDetailView(controller), new CommissionReportContent(controller)) {}
