// The lead form: the contact look-ups, storing a new lead, editing one and the edit preparation.
#include "datalayers/models/crm/lead_store_response_model.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/contact_service.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

namespace {
// Asked for by the contact and the address look-up alike, each in a single request with no further
// page. The total from the reply is kept apart from the rows, as it can be larger than the list.
constexpr int kContactPageSize = 100;

using crmnumber::withoutDots;
}  // namespace

// Loads the contacts and refilters them against the current search text. A failed reply keeps the
// earlier rows and total and only ends the busy state.
QCoro::Task<> CrmController::fetchListContact() {
    if (!contactService_) co_return;
    QPointer<CrmController> self(this);
    CrmLeadFormState& f = *leadForm_;
    const int ticket = f.contactLoad.begin();
    f.isLoadingContact = true;
    const auto reply = co_await contactService_->fetchListContact(kContactPageSize);
    // A superseded load leaves without touching the busy flag, because the newer load still runs
    // and clears it itself.
    if (!self || !leadForm_->contactLoad.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        f.contactList.assign(reply->data ? reply->data->data : QList<contact::contact_list::Datum>{});
        f.contactTotal = reply->data && reply->data->meta ? int(reply->data->meta->total.value_or(0)) : 0;
        // The search list is a filtered copy, so it has to be rebuilt whenever contactList
        // changes.
        findContactList();
    }
    f.isLoadingContact = false;
}

// Filters the loaded contacts in memory, without a request. Both sides are lowered, so "PLANT"
// finds "North Plant" by name or by e-mail. The result is stored for the view and also returned.
QList<contact::contact_list::Datum> CrmController::findContactList() {
    CrmLeadFormState& f = *leadForm_;
    const QString search = f.searchContact.text().toLower();
    QList<contact::contact_list::Datum> found;
    for (const auto& row : f.contactList()) {
        // A row without a user (or without its e-mail or name) matches only the empty search.
        const QString email = row.user ? row.user->email.value_or(QString()).toLower() : QString();
        const QString name = row.user ? row.user->name.value_or(QString()).toLower() : QString();
        if (search.isEmpty() || email.contains(search) || name.contains(search)) found.append(row);
    }
    f.contactSearchList.assign(found);
    return found;
}

QCoro::Task<> CrmController::fetchContactAddress(QString contactId) {
    if (!contactService_) co_return;
    QPointer<CrmController> self(this);
    CrmLeadFormState& f = *leadForm_;
    // A contact chosen since has its own addresses: only its load lands, so the address chosen is
    // always one of the contact's.
    const int ticket = f.addressLoad.begin();
    // Emptied before the request, so the previous contact's addresses cannot be picked while the
    // new ones load or after the load fails.
    f.contactAddressList.clear();
    f.isLoadingAddress = true;
    const auto reply = co_await contactService_->fetchContactAddress(contactId, kContactPageSize);
    if (!self || !leadForm_->addressLoad.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        f.contactAddressList.assign(reply->data ? reply->data->data : QList<contact::contact_address::Datum>{});
        f.contactAddressTotal = reply->data && reply->data->meta ? int(reply->data->meta->total.value_or(0)) : 0;
    }
    f.isLoadingAddress = false;
}

// Stores the form as a new lead. The form is read in full when the request is made, so edits typed
// while it runs are not part of it.
QCoro::Task<bool> CrmController::fetchAddLead() {
    if (!crmService_) co_return false;
    const qb::OwnTicket alive = loads_->own.ticket();
    CrmLeadFormState& f = *leadForm_;
    const auto reply = co_await crmService_->fetchAddLead(
        f.contactId(), f.contactAddressId(), f.leadCategory(), f.leadType(), f.clientName.text(),
        withoutDots(f.electricalUse.text()), f.description.text(), withoutDots(f.estimatedMonthlyBill.text()));
    // This ticket follows the controller's own lifetime and not the open record, so the outcome is
    // still reported when the user has opened another record in the meantime.
    if (!alive.lives()) co_return false;
    if (reply && reply->status == true) {
        // The lead stored is the open record from now on, whatever was open before.
        openStoredLead(reply->data ? reply->data->id.value_or(QString()) : QString());
        AlertVeltaro::validSnackBar(QStringLiteral("Add Lead Successful"));
        leadForm_->isAddLeadSuccess = true;
        // Started but not awaited: the caller gets true while the list may still be loading.
        fetchLeadList();
        co_return true;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Add Lead Unsuccessful"));
    leadForm_->isAddLeadSuccess = false;
    co_return false;
}

// Saves the form over the open lead. The lead's id is read when the request is made, so opening
// another record during the save does not redirect it. Unlike fetchAddLead, it opens no record and
// leaves isAddLeadSuccess alone.
QCoro::Task<bool> CrmController::fetchEditLead() {
    if (!crmService_) co_return false;
    const qb::OwnTicket alive = loads_->own.ticket();
    CrmLeadFormState& f = *leadForm_;
    const auto reply = co_await crmService_->fetchEditLead(
        shared_->leadId(), f.contactId(), f.contactAddressId(), f.leadCategory(), f.leadType(), f.clientName.text(),
        withoutDots(f.electricalUse.text()), f.description.text(), withoutDots(f.estimatedMonthlyBill.text()),
        f.projectStatus());
    if (!alive.lives()) co_return false;
    if (reply && reply->status == true) {
        AlertVeltaro::validSnackBar(QStringLiteral("Update Lead Successful"));
        fetchLeadList();
        co_return true;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Update Lead Unsuccessful"));
    co_return false;
}

// Fills the form from the open lead in a fixed order: contacts, the lead's contact, that contact's
// addresses, then the remaining fields. Neither look-up returns a result, so a failed one does not
// stop the filling.
QCoro::Task<> CrmController::prepareEditLead() {
    QPointer<CrmController> self(this);
    CrmLeadFormState& f = *leadForm_;
    // The form fills for the lead open when it was asked for, once, by the latest preparation.
    const int ticket = f.editLoad.begin();
    const qb::RecordTicket life = loads_->open.ticket();
    // A copy taken before the first wait. After each wait it is compared with the current id, and
    // a difference ends the preparation.
    const QString leadId = shared_->leadId();
    co_await fetchListContact();
    // Each wait can outlast the controller, the opened record or this preparation, so all three
    // are checked again before any state is read. The controller comes first, because the other
    // checks go through its members.
    if (!self || !life.lives() || !leadForm_->editLoad.isLatest(ticket)) co_return;
    if (shared_->leadId() != leadId) co_return;
    const crm::DataDetail& lead = detail_->leadDetail();
    // Set before the address look-up, which takes its contact from the form.
    f.contactId = lead.contactId.value_or(QString());
    co_await fetchContactAddress(f.contactId());
    if (!self || !life.lives() || !leadForm_->editLoad.isLatest(ticket)) co_return;
    if (shared_->leadId() != leadId) co_return;
    // The record may have changed while the addresses loaded; read it again.
    const crm::DataDetail& record = detail_->leadDetail();
    f.contactAddressId = record.contactAddressId.value_or(QString());
    f.leadCategory = record.category.value_or(QString());
    f.leadType = record.type.value_or(QString());
    // Each text field is renewed before it is filled, so the text goes into the field that is
    // current afterwards.
    f.electricalUse.renew();
    f.electricalUse.current()->setText(crmnumber::grouped(record.electricalUse));
    f.clientName.renew();
    f.clientName.current()->setText(record.clientName.value_or(QString()));
    f.description.renew();
    f.description.current()->setText(record.desc.value_or(QString()));
    f.estimatedMonthlyBill.renew();
    f.estimatedMonthlyBill.current()->setText(crmnumber::grouped(record.estimatedMonthlyBill));
    f.projectStatus = record.projectStatus.value_or(QString());
    f.idLead.current()->setText(shared_->leadId());
    // The edit mode is switched on last, so a preparation dropped at one of the checks above
    // leaves the form mode and isEdit untouched.
    menu_->formMode = 1;
    shared_->isEdit = true;
}
