#pragma once
// The proposal page of a lead or a bid: the record panel with its stage actions and the four
// editable proposal tabs, on the CRM controller's `controllerProposal`.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

class CrmController;

class LeadProposalContentView : public StageTabSet {
    Q_OBJECT
public:
    explicit LeadProposalContentView(CrmController& controller, QWidget* parent = nullptr);
};

// "Proposal Report" without a title, else the title and " / Proposal Report".
class LeadProposalDetail : public StagePage {
    Q_OBJECT
public:
    explicit LeadProposalDetail(CrmController& controller, const QString& title = QString());
};
