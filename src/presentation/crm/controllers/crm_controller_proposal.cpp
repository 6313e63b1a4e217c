// The proposal stage of a lead: its engineers and the way back to "Draft".
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_proposal_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

QCoro::Task<> CrmController::fetchListContactEngineer() {
    if (!crmService_) co_return;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchListContactEngineer();
    if (!self || !reply || reply->status != true) co_return;
    proposal_->engineerContactList.assign(reply->data ? reply->data->data : QList<crm::engineer_list::Datum>{});
    findContactEngineer();
}

void CrmController::findContactEngineer() {
    const QString search = leadForm_->searchContact.text().toLower();
    QList<crm::engineer_list::Datum> found;
    // A row without an e-mail or a name is matched on what it has.
    for (const auto& row : proposal_->engineerContactList())
        if (search.isEmpty() || row.email.value_or(QString()).toLower().contains(search) ||
            row.name.value_or(QString()).toLower().contains(search))
            found.append(row);
    proposal_->engineerContacts.assign(found);
}

QCoro::Task<bool> CrmController::fetchSubmitProposalRevise() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSubmitProposalRevise(lead);
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Proposal Revise Successful"));
    co_await fetchLeadDetail(lead);
    if (!self) co_return true;
    co_await fetchLeadList();
    co_return true;
}
