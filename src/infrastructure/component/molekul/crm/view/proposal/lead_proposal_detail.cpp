/*
 * Puts together the proposal page from a record panel and a set of four tabs driven by the
 * controller's controllerProposal. Each tab is given as a label and a function that makes its
 * view. The first three views also ask to be reloaded when their own tab is returned to. The
 * functions hold the controller by reference, so it must outlive the tab set.
 */
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"

#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/assigned_engineer_proposal.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_proposal_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"

LeadProposalContentView::LeadProposalContentView(CrmController& controller, QWidget* parent)
    : StageTabSet(QStringLiteral("LeadProposalContentView"), controller.controllerProposal(),
                  {{QStringLiteral("Assigned Engineer"),
                    [&controller] {
                        auto* view = new AssignedEngineerProposal(controller);
                        // The index is the tab's position in this list, counted from 0. Moving or
                        // inserting a tab means changing the numbers passed here and below, or a
                        // view would reload on another tab's return.
                        view->reloadOnReturnTo(controller.controllerProposal(), 0);
                        return view;
                    }},
                   {QStringLiteral("Engineering Report"),
                    [&controller] {
                        auto* view = new ProposedInstallationProposalView(controller);
                        view->reloadOnReturnTo(controller.controllerProposal(), 1);
                        return view;
                    }},
                   {ProposalReportContent::productLabel(controller.isProductDirect()()),
                    [&controller] {
                        auto* view = new ProductOverviewProposalView(controller);
                        view->reloadOnReturnTo(controller.controllerProposal(), 2);
                        return view;
                    }},
                   {QStringLiteral("FlexiLease Offer"), ProposalReportContent::flexileaseBody(controller)}},
                  parent) {
    // The third tab's label is worked out once from the product flag when the list is made; this
    // call ties the tab set to later changes of that flag.
    ProposalReportContent::followProductFlag(this, controller);
}

LeadProposalDetail::LeadProposalDetail(CrmController& controller, const QString& title)
    : StagePage(QStringLiteral("LeadProposalDetail"),
                title.isEmpty() ? QStringLiteral("Proposal Report") : titled(title, QStringLiteral("Proposal Report")),
                new LeadProposalDetailView(controller), new LeadProposalContentView(controller)) {}
