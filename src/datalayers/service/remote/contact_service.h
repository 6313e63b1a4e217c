/*
 * Declares the asynchronous calls that read and change contacts, their addresses and their links.
 * Each returns a coroutine task holding an optional reply record. Reads, and the adding of a
 * contact or a link, have a record of their own; adding an address, and the edits, deletes and
 * default settings, answer with the shared GlobalResponse. The calls are const and work from one
 * base URL fixed at construction.
 */
#pragma once
// The REST client of the contact book. Every call is silent: a failure returns nothing and the
// caller decides what to show. Ids go into paths as one encoded segment each; an empty id sends
// nothing and gives nothing.
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>

// Forward declarations are enough here because the records are named only as template arguments in
// return types. Code that awaits a reply needs the full record from its model header.
struct GlobalResponse;
namespace contact::contact_list { struct ListContactResponse; }
namespace contact::contact_address { struct ContactAddressResponse; }
namespace contact::contact_detail { struct DetailContactResponse; }
namespace contact::contact_email_check { struct ContactCheckEmailResponse; }
namespace contact::contact_add { struct AddContactResponse; }
namespace contact::contact_link { struct ContactLinkResponse; }
namespace contact::contact_link_add { struct ContactLinkAddResponse; }
namespace contact::contact_link_type { struct ContactLinkTypeResponse; }

class ContactService : public CacheManager {
public:
    // An empty optional stands both for a failed call and for one that was not sent, so the caller
    // cannot tell the two apart.
    template <class R>
    using Reply = QCoro::Task<std::optional<R>>;

    // The REST base of the current environment.
    ContactService();
    explicit ContactService(QString urlApps) : urlApps(std::move(urlApps)) {}

    // Const, so a change of environment takes a new service object; it also rules out assigning
    // one service to another.
    const QString urlApps;

    // The name filter is always sent empty; the book is searched on the client.
    Reply<contact::contact_list::ListContactResponse> fetchListContact(int pageSize) const;
    Reply<contact::contact_detail::DetailContactResponse> fetchDetailContact(const QString& contactId) const;
    Reply<contact::contact_email_check::ContactCheckEmailResponse> checkEmailContact(const QString& email) const;
    // Takes a user id, unlike the edit and delete below, which take the contact's own id.
    Reply<contact::contact_add::AddContactResponse> fetchAddContact(const QString& userId, const QString& type,
                                                                    const QString& relation, const QString& alias) const;
    Reply<GlobalResponse> fetchEditContact(const QString& contactId, const QString& type, const QString& relation) const;
    Reply<GlobalResponse> fetchDeleteContact(const QString& contactId) const;

    Reply<contact::contact_address::ContactAddressResponse> fetchContactAddress(const QString& contactId,
                                                                                int pageSize) const;
    Reply<GlobalResponse> fetchAddContactAddress(const QString& contactId, const QString& name, const QString& address,
                                                 const QString& latitude, const QString& longitude, const QString& pic,
                                                 const QString& phone, const QString& areal) const;
    // The address id comes before the contact id. All ten parameters are strings, so swapped
    // arguments still compile.
    Reply<GlobalResponse> fetchUpdateContactAddress(const QString& addressId, const QString& contactId,
                                                    const QString& name, const QString& address,
                                                    const QString& latitude, const QString& longitude,
                                                    const QString& pic, const QString& phone, const QString& areal,
                                                    const QString& harvest) const;
    Reply<GlobalResponse> fetchSetDefaultContactAddress(const QString& addressId) const;
    Reply<GlobalResponse> fetchDeleteContactAddress(const QString& addressId) const;

    Reply<contact::contact_link::ContactLinkResponse> fetchContactLink(const QString& contactId, int pageSize) const;
    Reply<contact::contact_link_add::ContactLinkAddResponse> fetchAddContactLink(const QString& contactId,
                                                                                 const QString& linkId,
                                                                                 const QString& value) const;
    // Needs both linkId and contactLinkId, with the value between them; the default and delete
    // calls below take contactLinkId alone.
    Reply<GlobalResponse> fetchUpdateContactLink(const QString& contactId, const QString& linkId, const QString& value,
                                                 const QString& contactLinkId) const;
    Reply<GlobalResponse> fetchSetDefaultContactLink(const QString& contactLinkId) const;
    Reply<GlobalResponse> fetchDeleteContactLink(const QString& contactLinkId) const;
    Reply<contact::contact_link_type::ContactLinkTypeResponse> fetchContactLinkType() const;

    qb::CallFrame frame() const;
};
