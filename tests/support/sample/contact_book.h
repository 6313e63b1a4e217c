#pragma once
// The demo contact book: about forty contacts per demo account, their addresses and links, the
// link-type catalogue and the users the e-mail look-up finds. The tests read its sample replies;
// the demo back end and the tests serve it, writes kept in memory for the run.
#include "platform/record.h"

#include <QString>

class FakeBackend;

namespace sample {

// Replies of the administrator's book as first served; pictures and icons under `base`.
inline constexpr const char* kSampleBase = "https://api.quorbit.example/";
qb::Json contactBook(int rows = 100);
qb::Json contactDetail(const QString& contactId);
qb::Json contactLinks(const QString& contactId, int rows = 100);
qb::Json contactLinkTypes();
qb::Json usersFound(const QString& email);
qb::Json contactStored(const QString& userId, const QString& type, const QString& relation);
qb::Json contactLinkStored(const QString& contactId, const QString& linkId, const QString& value);

// The ids of the administrator's book as first served.
QString contactWithAddressesAndLinks();
QString addressOf(const QString& contactId);
QString linkOf(const QString& contactId);
// The user the demo's "Add Contact" notification names; in no book.
inline constexpr const char* kAddBackEmail = "agus.pratama@demo.quorbit.test";

// Every contact endpoint, one book per demo account (by bearer token; any other token is the
// administrator's, none is refused). A list of page size n holds up to n + 15 rows, so each
// growth by 15 brings up to 15 more.
void installContactBook(FakeBackend& backend);

}  // namespace sample
