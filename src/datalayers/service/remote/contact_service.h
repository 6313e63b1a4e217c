#pragma once
// The REST client of the contact book. Every call is silent: a failure returns nothing and the
// caller decides what to show.
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>

namespace contact::contact_list { struct ListContactResponse; }
namespace contact::contact_address { struct ContactAddressResponse; }

class ContactService : public CacheManager {
public:
    // The REST base of the current environment.
    ContactService();
    explicit ContactService(QString urlApps) : urlApps(std::move(urlApps)) {}

    const QString urlApps;

    // The name filter is always sent empty; the book is searched on the client.
    QCoro::Task<std::optional<contact::contact_list::ListContactResponse>> fetchListContact(int pageSize) const;
    QCoro::Task<std::optional<contact::contact_address::ContactAddressResponse>> fetchContactAddress(
        const QString& contactId, int pageSize) const;

    qb::CallFrame frame() const;
};
