/*
 * Assembles the print report page from the record panel and a set of two tabs, "Cover" and "PDF
 * Report".
 */
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"

#include "infrastructure/component/molekul/crm/view/printreport/cover_print_view.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "presentation/crm/controllers/crm_controller.h"

// Each tab is given as a function that creates its view. These functions hold the controller by
// reference, so it has to outlive the tab set; the tab position is kept in the controller's
// `controllerPrint`.
PrintReportContent::PrintReportContent(CrmController& controller, QWidget* parent)
    : StageTabSet(QStringLiteral("PrintReportContent"), controller.controllerPrint(),
                  {{QStringLiteral("Cover"), [&controller] { return new CoverPrintView(controller); }},
                   {QStringLiteral("PDF Report"), [&controller] { return new PrintReportView(controller); }}},
                  parent) {}

PrintReport::PrintReport(CrmController& controller)
    : StagePage(QStringLiteral("PrintReport"), QStringLiteral("Print Report"), new PrintReportDetailView(controller),
                new PrintReportContent(controller)) {}
