// The proposal stage of a lead: discount, direct or indirect products, engineers, approval, the
// way back to "Draft" and the proposed-installation pictures.
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/alert/refusal_snack_bar.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/engineering_report_ops.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_proposal_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

QCoro::Task<> CrmController::fetchListContactEngineer() {
    if (!crmService_) co_return;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto reply = co_await crmService_->fetchListContactEngineer();
    if (!alive.lives() || !reply || reply->status != true) co_return;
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
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSubmitProposalRevise(lead);  // unguarded: the step's own outcome
    if (!reply || reply->status != true) {
        // The proposal page stays open; the refusal is said once.
        refusalSnackBar(reply ? reply->message : std::nullopt);
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Proposal Revise Successful"));
    if (!life.lives()) co_return true;
    co_await fetchLeadDetail(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchUpdateDiscountCost() {
    if (!crmService_) co_return false;
    // A bid or project stores its cost and discount through its own revision call; this one
    // must never write them onto a lead opened earlier.
    const QString kind = shared_->isStatusCRM();
    if (kind == u"Bid" || kind == u"Project") co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchUpdateDiscountCost(  // unguarded: the save's own outcome
        lead, crmrecord::asArray(record_->costRequest()), record_->discountPercent.text());
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Update Discount Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Update Discount Successful"));
    if (!life.lives()) co_return true;
    co_await fetchLeadProposal(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchUpdateDirectProduct(QString leadType) {
    if (!crmService_) co_return false;
    const qb::OwnTicket alive = loads_->own.ticket();
    const qb::RecordTicket life = loads_->open.ticket();
    const QString kind = shared_->isStatusCRM();
    const QString id = kind == u"Lead" ? shared_->leadId() : kind == u"Bid" ? bids_->bidId() : projects_->projectId();
    const auto reply = co_await crmService_->fetchUpdateDirectProduct(  // unguarded: the switch's own outcome
        id, record_->amountFinal.text().remove(u'.'), record_->ppnField.text(), leadType);
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(leadType + QStringLiteral(" Product Unsuccessfully"));
        co_return false;
    }
    // The record reloads only while it is still the one open; the message follows in any case.
    if (life.lives()) {
        co_await reloadOpenRecord();
        if (!alive.lives()) co_return true;
    }
    AlertVeltaro::validSnackBar(leadType + QStringLiteral(" Product Successfully"));
    co_return true;
}

QCoro::Task<bool> CrmController::fetchAddEngineer() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchAddEngineer(  // unguarded: the save's own outcome
        lead, crmrecord::asArray(record_->engineerRequest()));
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("The engineer field is required."));
        co_return false;
    }
    if (!life.lives()) co_return true;
    co_await fetchLeadProposal(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchSubmitProposalApprove() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSubmitProposalApprove(lead);  // unguarded: the step's own outcome
    if (!reply || reply->status != true) {
        // The proposal page stays open; the refusal is said once.
        refusalSnackBar(reply ? reply->message : std::nullopt);
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Proposal Approve Successful"));
    if (!life.lives()) co_return true;
    co_await fetchLeadCommission(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchDeleteImageProposedInstallation(QString imageId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const qb::RecordTicket life = loads_->open.ticket();
    // Named first: no temporary lives inside the awaited expression. The record reloaded is the
    // one open, whatever its stage (a bid's page never fills with a lead's proposal).
    std::function<void()> reload = [self, life] {
        if (!self || !life.lives()) return;
        self->reloadOpenRecord();
    };
    auto call = crmService_->fetchDeleteImage(imageId);
    const bool done = co_await engreport::deletePicture(std::move(call), std::move(reload));  // unguarded: the removal's own outcome
    co_return done;
}
