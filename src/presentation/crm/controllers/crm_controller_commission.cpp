// The commission stage of a lead: the minimum deposit, the surveyors' commission and the submit.
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/alert/refusal_snack_bar.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

QCoro::Task<bool> CrmController::fetchCommissionDeposit() {
    if (!crmService_) co_return false;
    const qb::OwnTicket alive = loads_->own.ticket();
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    shared_->isSubmitting = true;
    const auto reply = co_await crmService_->fetchCommissionDeposit(lead, record_->depositMin.text().remove(u'.'));
    if (!alive.lives()) co_return false;
    const bool stored = reply && reply->status == true;
    // The message whatever is open now; the lead is reloaded only while it is still the open
    // record.
    if (stored) AlertVeltaro::validSnackBar(QStringLiteral("Proposal Update Commission Deposit Successful"));
    if (stored && life.lives()) {
        co_await fetchLeadCommission(lead);
        if (!alive.lives()) co_return true;
    }
    // The busy flag is this write's own.
    shared_->isSubmitting = false;
    co_return stored;
}

QCoro::Task<bool> CrmController::fetchSurveyorCommission() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSurveyorCommission(  // unguarded: the save's own outcome
        lead, crmrecord::asArray(record_->commissionRequest()));
    if (!reply || reply->status != true) {
        // The commission panel submits only after a saved commission, so it says why it stops.
        AlertVeltaro::errorSnackBar(QStringLiteral("Update Commission Unsuccessful"));
        co_return false;
    }
    if (!life.lives()) co_return true;
    co_await fetchLeadCommission(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchCommissionSubmit() {
    if (!crmService_) co_return false;
    const qb::OwnTicket alive = loads_->own.ticket();
    shared_->isSubmitting = true;
    const auto reply = co_await crmService_->fetchCommissionSubmit(shared_->leadId());
    if (!alive.lives()) co_return false;
    const bool submitted = reply && reply->status == true;
    // The commission page stays open on a refusal, which is said once.
    if (!submitted) refusalSnackBar(reply ? reply->message : std::nullopt);
    if (submitted) {
        AlertVeltaro::validSnackBar(QStringLiteral("Submit Commission Successful"));
        menu_->menuIndex = 1;
        co_await fetchLeadList();
        if (!alive.lives()) co_return true;
        co_await fetchBidList();
        if (!alive.lives()) co_return true;
    }
    shared_->isSubmitting = false;
    co_return submitted;
}
