#include "datalayers/service/remote/contact_service.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/service/remote/id_guard.h"

using qb::Request;

ContactService::ContactService() : urlApps(ConfigEnvironments::getEnvironments().value("urlApps")) {}

qb::CallFrame ContactService::frame() const { return qb::CallFrame(urlApps); }

QCoro::Task<std::optional<contact::contact_list::ListContactResponse>> ContactService::fetchListContact(
    int pageSize) const {
    return frame().call<contact::contact_list::ListContactResponse>(
        Request::get("contact/index", {{"q_paging", QString::number(pageSize)}, {"q_name", QString()}}, false));
}

QCoro::Task<std::optional<contact::contact_address::ContactAddressResponse>> ContactService::fetchContactAddress(
    const QString& contactId, int pageSize) const {
    return qb::callWithId<contact::contact_address::ContactAddressResponse>(
        frame(), contactId,
        Request::get("contact/address/index/" + qb::seg(contactId), {{"q_paging", QString::number(pageSize)}}, false));
}
