// The engineering contact persons of a survey: the list of the open record and the lead's add,
// edit and removal.
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerList() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchLeadContactPersonEngineerList(openRecordId());
    if (!self || !reply || reply->status != true) co_return false;
    contactPersons_->contactPersonEngineerList.assign(reply->data ? reply->data->data
                                                                  : QList<crm::contact_person_list::Datum>{});
    co_return true;
}

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerListAdd() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const CrmContactPersonState& p = *contactPersons_;
    const auto reply = co_await crmService_->fetchLeadContactPersonEngineerListAdd(
        shared_->leadId(), p.contactPersonEngineerName.text(), p.contactPersonEngineerPhone.text(),
        p.contactPersonEngineerDesc.text());
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Update Contact Person Engineer Successful"));
    fetchLeadContactPersonEngineerList();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerListEdit() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const CrmContactPersonState& p = *contactPersons_;
    const auto reply = co_await crmService_->fetchLeadContactPersonEngineerListEdit(
        shared_->leadId(), p.contactPersonEngineerId(), p.contactPersonEngineerName.text(),
        p.contactPersonEngineerPhone.text(), p.contactPersonEngineerDesc.text());
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Update Contact Person Engineer \"%1\" Successful")
                                    .arg(contactPersons_->contactPersonEngineerName.text()));
    fetchLeadContactPersonEngineerList();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerListDelete() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchLeadContactPersonEngineerListDelete(
        shared_->leadId(), contactPersons_->contactPersonEngineerId());
    if (!self || !reply || reply->status != true) co_return false;
    // Named by the name field as it is now, edited or not.
    AlertVeltaro::validSnackBar(QStringLiteral("Delete Contact Person Engineer \"%1\" Successful")
                                    .arg(contactPersons_->contactPersonEngineerName.text()));
    fetchLeadContactPersonEngineerList();
    co_return true;
}
