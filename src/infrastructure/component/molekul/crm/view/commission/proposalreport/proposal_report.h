#pragma once
// The read-only proposal report of any record controller that fulfils its contract.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

class ProposalReportHost;

// Four tabs on the host's `controllerProposal`; the fourth body is chosen when the set is built.
class ProposalReportContent : public StageTabSet {
    Q_OBJECT
public:
    explicit ProposalReportContent(ProposalReportHost& host, QWidget* parent = nullptr);

    // "Product Overview" for an indirect record, "Project Proposal" otherwise.
    static QString productLabel(bool isProductDirect);
    // The fourth body, chosen now from the host's kind and stage: the flexilease twin, or why
    // it is not there yet.
    static std::function<QWidget*()> flexileaseBody(ProposalReportHost& host);
    // The third label of `tabs` follows the host's product flag from now on.
    static void followProductFlag(StageTabSet* tabs, ProposalReportHost& host);
};

class ProposalReport : public StagePage {
    Q_OBJECT
public:
    ProposalReport(ProposalReportHost& host, const QString& title);
};
