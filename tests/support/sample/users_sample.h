#pragma once
// The sample user directory of user administration, shared by the tests, the demo back end and
// the benchmark: users across the roles and statuses with pictures, uplines, downlines and last
// logins, searchable and ordered the way the back end does it. No row carries `password_otp`.
#include "platform/record.h"
#include "platform/url_encoding.h"

#include <QList>
#include <QString>

class FakeBackend;

namespace users_sample {

// User `i` (0-based) of a directory of `count`; `pictureBase` ("http://host:port/") serves the
// pictures at "demo/users/picture/<i>.png".
qb::Json userRow(int i, int count, const QString& pictureBase);

class Directory {
public:
    Directory(int count, QString pictureBase);
    int size() const { return int(rows_.size()); }
    // Rows whose name or e-mail contains `search` (any case), ordered by `orderBy` ("status",
    // "created_at", "last_login"; empty: newest first) in `orderType` ("asc"; else descending).
    QList<qb::Json> query(const QString& search, const QString& orderType, const QString& orderBy) const;
    // A newly registered user under `referral`, listed first.
    void addRegistered(const QString& email, const QString& referral);
    // The row of a user id, or null.
    const qb::Json* row(const QString& id) const;
    // The whole reply of "api/v1/access/user/index" for a request's query.
    qb::Json listReply(const qb::Pairs& query, const QString& base) const;

private:
    QList<qb::Json> rows_;
    QString pictureBase_;
};

// A small PNG avatar of user `i`.
QByteArray picturePng(int i);

// Whether a request with this "Authorization" header may read the user list: the
// administrator's token ("/users") and the engineer's (the settings' "Account" page).
bool readsUserList(const QByteArray& authorization);

// Serves the user list (to `readsUserList` tokens; others get 403 with `status` false) and the
// pictures of `directory`.
void install(FakeBackend& backend, Directory& directory);

}  // namespace users_sample
