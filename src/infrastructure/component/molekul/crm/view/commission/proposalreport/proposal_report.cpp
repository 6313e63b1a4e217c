/*
 * Assembles the proposal report page: the record's info panel beside a set of four tabs that share
 * the host's tab controller. The first three tabs are given as factories that make their view when
 * called, while the fourth body is settled during construction from the record's kind and stage.
 * Later changes of the product flag alter the third label; a later change of stage does not swap
 * the fourth body.
 */
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"

#include "infrastructure/component/molekul/crm/view/commission/proposalreport/assigment_engineer_report_view.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/product_overview_proposal_report_view.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/proposal_report_host.h"

// The factories capture the host by reference, so it must outlive this tab set.
ProposalReportContent::ProposalReportContent(ProposalReportHost& host, QWidget* parent)
    : StageTabSet(QStringLiteral("ProposalReportContent"), host.controllerProposal(),
                  {{QStringLiteral("Assigned Engineer"), [&host] { return new AssigmentEngineerReportView(host); }},
                   {QStringLiteral("Engineering Report"), [&host] { return new ProposedInstallationReportView(host); }},
                   {productLabel(host.isProductDirect()()),
                    [&host] { return new ProductOverviewProposalReportView(host); }},
                   {QStringLiteral("FlexiLease Offer"), flexileaseBody(host)}},
                  parent) {
    followProductFlag(this, host);
}

QString ProposalReportContent::productLabel(bool isProductDirect) {
    return isProductDirect ? QStringLiteral("Project Proposal") : QStringLiteral("Product Overview");
}

// Kind is tested before stage, so a "Lead" gets the "Not Available" screen even in "Sales
// Revision".
std::function<QWidget*()> ProposalReportContent::flexileaseBody(ProposalReportHost& host) {
    // The inner lambda copies three pointers, not the texts, and runs after this function has
    // returned. That works because the arguments are string literals; a temporary string's data
    // must not be passed here.
    const auto blank = [](const char* name, const char* title, const char* desc) {
        return [=]() -> QWidget* {
            auto* b = new ScreenBlank({.title = QString::fromLatin1(title), .desc = QString::fromLatin1(desc)});
            b->setObjectName(QString::fromLatin1(name));
            return b;
        };
    };
    if (host.isStatusCRM()() == u"Lead")
        return blank("flexileaseNotAvailable", "Not Available Flexilease Offer",
                     "Please submit this proposal to setting Flexilease Offer");
    const QString& stage = host.statusSub()();
    if (stage == u"Proposal Revision" || stage == u"Sales Revision")
        return blank("flexileaseWaitingRevision", "Waiting Revision Proposal",
                     "Please submit proposal revision to setting Flexilease Offer");
    return [&host]() -> QWidget* { return new FlexileaseOfferReportView(host); };
}

// Index 2 is the third tab, counted from zero, so reordering the tabs means changing it. Listening
// reports later changes; the first label was already set by the constructor.
void ProposalReportContent::followProductFlag(StageTabSet* tabs, ProposalReportHost& host) {
    const qb::RxRead<bool>* flag = &host.isProductDirect();
    flag->listen(tabs, [tabs, flag] { tabs->setLabel(2, productLabel((*flag)())); });
}

ProposalReport::ProposalReport(ProposalReportHost& host, const QString& title)
    : StagePage(QStringLiteral("ProposalReport"), titled(title, QStringLiteral("Proposal Report")),
                new ProposalReportView(host), new ProposalReportContent(host)) {}
