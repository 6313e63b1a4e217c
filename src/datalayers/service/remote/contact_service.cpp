/*
 * Builds the requests for contacts, their addresses and their links, and sends them with one kind
 * of frame. Calls about an existing record put its id in the path and go through callWithId;
 * creating, checking an email and the plain lists use the frame directly. Address and link bodies
 * come from shared builders, so storing and updating send the same keys. The base address is read
 * from the environment settings when the service is constructed.
 */
#include "datalayers/service/remote/contact_service.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/contact/add_contact_response.h"
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/contact_check_email_response.h"
#include "datalayers/models/contact/contact_link_add_response.h"
#include "datalayers/models/contact/contact_link_response.h"
#include "datalayers/models/contact/contact_link_type_response.h"
#include "datalayers/models/contact/detail_contact_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/id_guard.h"

using qb::Json;
using qb::Request;

namespace {

// GET and DELETE carry no content type: they send no body.
Request bare(Request r) {
    // Clears the flag on a request already built; contactGet reaches the same end by passing false
    // to Request::get.
    r.jsonHeader = false;
    return r;
}
Request contactGet(const QString& path, qb::Pairs query = {}) { return Request::get(path, std::move(query), false); }
// Used by the three delete calls, so none of them has to clear the header itself.
Request del(const QString& path) { return bare(Request::del(path)); }

// Qt's conversion gives UTF-8, so names and addresses with letters outside ASCII keep them in the
// JSON body. A null QString becomes an empty text, not a JSON null.
std::string stdText(const QString& s) { return s.toStdString(); }

// The address bodies: the form's texts, then the fixed keys this program always sends.
Json addressBody(const QString& contactId, const QString& name, const QString& address, const QString& latitude,
                 const QString& longitude, const QString& pic, const QString& phone, const QString& areal,
                 const QString& harvest) {
    // Form values stay texts, numbers included: a latitude typed as -6.2 is sent as "-6.2".
    // Storing and updating both use this body, so an update also sends favorite as false and the
    // fixed notes. The nine parameters share one type, so their order has to be checked by eye.
    return Json{{"contact_id", stdText(contactId)}, {"name", stdText(name)},   {"address", stdText(address)},
                {"latitude", stdText(latitude)},    {"longitude", stdText(longitude)}, {"pic", stdText(pic)},
                {"phone", stdText(phone)},          {"areal", stdText(areal)}, {"harvest", stdText(harvest)},
                {"favorite", false},             {"notes", "With Desktops"}};
}

// linkId is sent as link_id, and default goes out as false on storing and updating alike; choosing
// the default has its own call, fetchSetDefaultContactLink.
Json linkBody(const QString& contactId, const QString& linkId, const QString& value) {
    return Json{{"contact_id", stdText(contactId)}, {"link_id", stdText(linkId)}, {"value", stdText(value)}, {"default", false}};
}

QString paging(int pageSize) { return QString::number(pageSize); }

}  // namespace

// Read once, at construction; frame() then works from the member and does not ask the settings
// again.
ContactService::ContactService() : urlApps(ConfigEnvironments::getEnvironments().value("urlApps")) {}

// No policy is passed, so all calls in this service run with CallFrame's default one.
qb::CallFrame ContactService::frame() const { return qb::CallFrame(urlApps); }

// The name filter is given as an empty text and no page number is sent; only the page size varies.
ContactService::Reply<contact::contact_list::ListContactResponse> ContactService::fetchListContact(int pageSize) const {
    return frame().call<contact::contact_list::ListContactResponse>(
        contactGet("contact/index", {{"q_paging", paging(pageSize)}, {"q_name", QString()}}));
}

ContactService::Reply<contact::contact_detail::DetailContactResponse> ContactService::fetchDetailContact(
    const QString& contactId) const {
    return qb::callWithId<contact::contact_detail::DetailContactResponse>(
        frame(), contactId, contactGet("contact/" + qb::seg(contactId) + "/show"));
}

// A lookup, but sent as a form POST, so the email travels in the body and not in the URL.
ContactService::Reply<contact::contact_email_check::ContactCheckEmailResponse> ContactService::checkEmailContact(
    const QString& email) const {
    return frame().call<contact::contact_email_check::ContactCheckEmailResponse>(
        Request::postForm("access/user/find", {{"email", email}}));
}

// The form names the person by user id, since a contact id does not exist yet; that is also why
// callWithId is not used.
ContactService::Reply<contact::contact_add::AddContactResponse> ContactService::fetchAddContact(
    const QString& userId, const QString& type, const QString& relation, const QString& alias) const {
    return frame().call<contact::contact_add::AddContactResponse>(Request::postForm(
        "contact/store", {{"user_id", userId}, {"alias", alias}, {"type", type}, {"relation", relation}}));
}

// Only type and relation are sent; the alias given when the contact was added is not part of this
// request.
ContactService::Reply<GlobalResponse> ContactService::fetchEditContact(const QString& contactId, const QString& type,
                                                                       const QString& relation) const {
    return qb::callWithId<GlobalResponse>(
        frame(), contactId,
        Request::putForm("contact/" + qb::seg(contactId) + "/update", {{"type", type}, {"relation", relation}}));
}

ContactService::Reply<GlobalResponse> ContactService::fetchDeleteContact(const QString& contactId) const {
    return qb::callWithId<GlobalResponse>(frame(), contactId, del("contact/" + qb::seg(contactId) + "/delete"));
}

// The id comes after "index" here, as in contact/address/index/5, while the other address paths
// have the address id before the action.
ContactService::Reply<contact::contact_address::ContactAddressResponse> ContactService::fetchContactAddress(
    const QString& contactId, int pageSize) const {
    return qb::callWithId<contact::contact_address::ContactAddressResponse>(
        frame(), contactId, contactGet("contact/address/index/" + qb::seg(contactId), {{"q_paging", paging(pageSize)}}));
}

// There is no harvest parameter: a new address starts with the text "0", and only
// fetchUpdateContactAddress can send another value.
ContactService::Reply<GlobalResponse> ContactService::fetchAddContactAddress(
    const QString& contactId, const QString& name, const QString& address, const QString& latitude,
    const QString& longitude, const QString& pic, const QString& phone, const QString& areal) const {
    return frame().call<GlobalResponse>(Request::postJson(
        "contact/address/store",
        addressBody(contactId, name, address, latitude, longitude, pic, phone, areal, QStringLiteral("0"))));
}

// Two ids are in play: addressId names the record in the path, contactId goes into the body. The
// body holds the full set of fields, so the caller must also pass those that did not change; one
// left empty is sent as an empty text.
ContactService::Reply<GlobalResponse> ContactService::fetchUpdateContactAddress(
    const QString& addressId, const QString& contactId, const QString& name, const QString& address,
    const QString& latitude, const QString& longitude, const QString& pic, const QString& phone, const QString& areal,
    const QString& harvest) const {
    return qb::callWithId<GlobalResponse>(
        frame(), addressId,
        Request::putJson("contact/address/" + qb::seg(addressId) + "/update",
                         addressBody(contactId, name, address, latitude, longitude, pic, phone, areal, harvest)));
}

// The path says everything, so the form is empty. It takes the address id, not the contact id.
ContactService::Reply<GlobalResponse> ContactService::fetchSetDefaultContactAddress(const QString& addressId) const {
    return qb::callWithId<GlobalResponse>(frame(), addressId,
                                          Request::putForm("contact/address/" + qb::seg(addressId) + "/favorite", {}));
}

ContactService::Reply<GlobalResponse> ContactService::fetchDeleteContactAddress(const QString& addressId) const {
    return qb::callWithId<GlobalResponse>(frame(), addressId,
                                          del("contact/address/" + qb::seg(addressId) + "/delete"));
}

ContactService::Reply<contact::contact_link::ContactLinkResponse> ContactService::fetchContactLink(
    const QString& contactId, int pageSize) const {
    return qb::callWithId<contact::contact_link::ContactLinkResponse>(
        frame(), contactId, contactGet("contact/link/index/" + qb::seg(contactId), {{"q_paging", paging(pageSize)}}));
}

// The contact id travels in the body, not the path, so this goes straight to the frame without
// callWithId.
ContactService::Reply<contact::contact_link_add::ContactLinkAddResponse> ContactService::fetchAddContactLink(
    const QString& contactId, const QString& linkId, const QString& value) const {
    return frame().call<contact::contact_link_add::ContactLinkAddResponse>(
        Request::postJson("contact/link/store", linkBody(contactId, linkId, value)));
}

// contactLinkId, the last parameter, is the stored record, while linkId goes into the body. With
// contact "5", link "2" and record "31", the request is a PUT to contact/link/31/update whose body
// has contact_id "5" and link_id "2".
ContactService::Reply<GlobalResponse> ContactService::fetchUpdateContactLink(const QString& contactId,
                                                                             const QString& linkId,
                                                                             const QString& value,
                                                                             const QString& contactLinkId) const {
    return qb::callWithId<GlobalResponse>(
        frame(), contactLinkId,
        Request::putJson("contact/link/" + qb::seg(contactLinkId) + "/update", linkBody(contactId, linkId, value)));
}

// Takes the id of the stored record, the same one that updating and deleting use, not the linkId
// of the body.
ContactService::Reply<GlobalResponse> ContactService::fetchSetDefaultContactLink(const QString& contactLinkId) const {
    return qb::callWithId<GlobalResponse>(frame(), contactLinkId,
                                          Request::putForm("contact/link/" + qb::seg(contactLinkId) + "/default", {}));
}

ContactService::Reply<GlobalResponse> ContactService::fetchDeleteContactLink(const QString& contactLinkId) const {
    return qb::callWithId<GlobalResponse>(frame(), contactLinkId,
                                          del("contact/link/" + qb::seg(contactLinkId) + "/delete"));
}

// Sends no paging value, unlike the contact, address and link lists, so the number of entries is
// left to the server.
ContactService::Reply<contact::contact_link_type::ContactLinkTypeResponse> ContactService::fetchContactLinkType() const {
    return frame().call<contact::contact_link_type::ContactLinkTypeResponse>(contactGet("link/index"));
}
