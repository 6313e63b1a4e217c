/*
 * Answers the demo's user administration calls from memory, through handlers registered on fake
 * back ends. installUsersDemo comes first: it stores the back end pointer that ensure()
 * dereferences, then registers the detail and role request handlers. Nothing is built at that
 * point; the first request or registration that needs a user makes the directory through ensure(),
 * and later ones share it. The energy-data handlers keep their accounts in a separate table, yet
 * seed it from the same directory. Role requests live in a store kept elsewhere and are joined
 * with their users anew for each reply.
 */
#include "crm_samples.h"
#include "demo_data.h"
#include "demo_profil.h"
#include "demo_role_requests.h"
#include "fake_backend.h"
#include "sample/users_sample.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>

#include <memory>

// User administration: a directory of 320 users across the roles and statuses, with pictures,
// uplines, downlines and last logins. Only the administrator's and the engineer's tokens read it;
// a registration with the demo referral code joins the directory. The directory is made at its
// first use, when the back end knows its own address for the picture links.
namespace {
// Null until ensure() first runs, and null again after each installUsersDemo, so a new back end
// gets a directory built with its own address.
std::unique_ptr<users_sample::Directory> directory;
// Not owned. The handlers use it long after installation, so the back end must outlive the
// requests it serves.
FakeBackend* server = nullptr;

users_sample::Directory& ensure() {
    if (!directory) {
        directory = std::make_unique<users_sample::Directory>(320, server->baseUrl());
        users_sample::install(*server, *directory);
    }
    return *directory;
}
}  // namespace

void installUsersDetailDemo(FakeBackend& backend);
void installRoleRequestsAdminDemo(FakeBackend& backend);

void installUsersDemo(FakeBackend& backend) {
    server = &backend;
    directory.reset();
    // The first list request makes the directory, whose own handlers then answer.
    backend.onHandler("GET", "/api/v1/access/user/index", [](const RecordedRequest& r) {
        users_sample::Directory& d = ensure();
        // The directory is made before this check, so even a refused first request builds it and
        // registers its handlers.
        if (!users_sample::readsUserList(r.header("Authorization")))
            return ScriptedReply::json({{"status", false}, {"message", "This action is unauthorized."}}, 403);
        return ScriptedReply::json(d.listReply(r.queryItems, server->baseUrl()));
    });
    // A registration may arrive before any list request; going through ensure() makes the
    // directory in time to take the new user.
    onDemoRegistration([](const QString& email, const QString& referral) { ensure().addRegistered(email, referral); });
    installUsersDetailDemo(backend);
    installRoleRequestsAdminDemo(backend);
}

// The detail page's calls: every user's detail and the activity log (25 visits for every third
// user); and, on the energy-data servers' own ports, the accounts, which register and delete
// change for the run, and the company's customer references.
namespace {

// The accounts by e-mail; the third user of the directory starts with one.
QHash<QString, QString>& accounts() {
    static QHash<QString, QString> a;
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        if (const qb::Json* r = ensure().row(QStringLiteral("3")))
            a.insert(QString::fromStdString(r->value("email", "")), QStringLiteral("surya abadi"));
    }
    return a;
}

// The total counts the user's visits even when paging cuts the rows: user "9" with paging 10 gets
// 10 rows and a total of 25. An id that is not a number converts to 0, which divides by three and
// so also gets 25.
qb::Json activityOf(const QString& userId, int paging) {
    const int n = userId.toInt() % 3 == 0 ? 25 : 4;
    // Fixed rather than the current time, so the log is the same on every run. Each row lies 37
    // hours before the last: row 0 is 28 November 09:05, row 1 is 26 November 20:05.
    const QDateTime start(QDate(2025, 11, 28), QTime(9, 5), Qt::UTC);
    qb::Json rows = qb::Json::array();
    for (int i = 0; i < n && i < paging; ++i) {
        // Newest first, about a day and a half apart.
        const std::string at = start.addSecs(-qint64(i) * 37 * 3600).toString(Qt::ISODate).toStdString();
        rows.push_back({{"id", std::to_string(9000 + i)}, {"user_id", userId.toStdString()},
                        {"page", i % 4 == 3 ? "Profil" : "Login"}, {"page_id", ""}, {"created_at", at},
                        {"updated_at", at}});
    }
    return {{"data", rows}, {"links", {{"first", "?page=1"}, {"last", "?page=1"}, {"prev", nullptr}, {"next", nullptr}}},
            {"meta", {{"current_page", 1}, {"from", 1}, {"last_page", 1}, {"per_page", paging}, {"total", n}}}};
}

}  // namespace

void installUsersDetailDemo(FakeBackend& backend) {
    backend.onShape("GET", "/api/v1/access/user/*/show", [](const RecordedRequest& r) {
        // The leading slash yields an empty first part, so in "/api/v1/access/user/3/show" the id
        // is part 5. It is decoded because the path carries it percent-encoded.
        const QString id = QUrl::fromPercentEncoding(r.path.split(u'/').value(5).toUtf8());
        const qb::Json* row = ensure().row(id);
        if (!row) return ScriptedReply::json({{"status", false}, {"message", "User not found"}}, 404);
        // A copy, so that completing the reply leaves the directory's row unchanged.
        qb::Json d = *row;
        // Puts an explicit null in the reply when the row has no last login, so the key is present
        // either way.
        d["last_login"] = d.value("last_login", qb::Json());
        return ScriptedReply::json({{"status", true}, {"message", "User"}, {"data", d}});
    });
    backend.onHandler("GET", "/api/v1/user/activity/", [](const RecordedRequest& r) {
        // A missing or unreadable q_paging converts to 0 and falls back to 10 rows below.
        const int paging = r.queryValue("q_paging").toInt();
        return ScriptedReply::json(
            {{"status", true}, {"message", "Activity"}, {"data", activityOf(r.queryValue("q_user_id"), paging > 0 ? paging : 10)}});
    });
}

// These handlers may sit on other back ends, but accounts() seeds itself through ensure(), so
// installUsersDemo must have run before the first request that looks up an account.
void installEnergyDataDemo(FakeBackend& backend) {
    backend.onHandler("GET", "/api/v1/me_user/", [](const RecordedRequest& r) {
        const QString mail = r.queryValue("email");
        // The refusal is told by the success field; no error status is passed, unlike the detail
        // page's 404.
        if (!accounts().contains(mail)) return ScriptedReply::json({{"success", false}, {"message", "User not found"}});
        return ScriptedReply::json({{"success", true}, {"message", "User"},
                                    {"data", {{"user_id", "77"}, {"email", mail.toStdString()},
                                              {"company", accounts().value(mail).toStdString()},
                                              {"created_at", "2025-10-01T02:00:00Z"}, {"updated_at", "2025-10-01T02:00:00Z"}}}});
    });
    backend.onHandler("GET", "/api/v1/list-customer", [](const RecordedRequest& r) {
        return ScriptedReply::json({{"success", true}, {"message", {{"text", "Customer reference"}}},
                                    {"data", demoCustomerReferences(r.queryValue("company"))}});
    });
    backend.onHandler("POST", "/api/v1/signup_user", [](const RecordedRequest& r) {
        // A body that is not a JSON object gives empty strings, which the check below refuses
        // along with missing fields.
        const QString mail = r.json.is_object() ? QString::fromStdString(r.json.value("email", "")) : QString();
        const QString company = r.json.is_object() ? QString::fromStdString(r.json.value("company", "")) : QString();
        // Known addresses must be refused here, because insert would replace the existing
        // account's company.
        if (mail.isEmpty() || company.isEmpty() || accounts().contains(mail))
            return ScriptedReply::json({{"success", false}, {"message", "The account cannot be created."}});
        accounts().insert(mail, company);
        return ScriptedReply::json({{"success", true}, {"message", "Account created"}});
    });
    backend.onHandler("DELETE", "/api/v1/delete_user", [](const RecordedRequest& r) {
        const QString mail = r.json.is_object() ? QString::fromStdString(r.json.value("email", "")) : QString();
        // The removal is also the test: an unknown or empty address removes nothing and gets the
        // refusal.
        if (!accounts().remove(mail)) return ScriptedReply::json({{"success", false}, {"message", "User not found"}});
        return ScriptedReply::json({{"success", true}, {"message", "Account deleted"}});
    });
}

// The administrator's side of the role requests: the one request store of the demo, which the
// own profile files into and withdraws from, with 64 more requests of directory users, listed
// newest first by status and by name or e-mail, 50 a page. Approve and Reject decide an open
// request for the run, so the profile's "Upgrade Request" tab shows the decision too.
namespace {

// Tells directory users from demo accounts in the request store. What follows the prefix is the
// row id, so "directory-5" means row "5"; seedDirectoryRequests also takes it as the sign that
// seeding is done.
const QByteArray kDirectoryAccount = "directory-";

// The store outlives an installation, so a second call must not append the same ids, 601 to 664,
// again. Only row ids are written, which keeps the directory unbuilt here.
void seedDirectoryRequests() {
    QList<DemoRoleRequest>& all = demoRoleRequests();
    for (const DemoRoleRequest& r : all)
        if (r.account.startsWith(kDirectoryAccount)) return;
    const char* statuses[] = {"Open", "Approved", "Rejected", "Open", "Canceled", "Approved", "Open", "Rejected"};
    const char* roles[] = {"3", "4", "5", "8", "2", "9"};
    const QDateTime first(QDate(2025, 6, 2), QTime(1, 40), Qt::UTC);
    for (int i = 0; i < 64; ++i) {
        // Three days apart plus a shift of at most nine hours, so times vary while a later index
        // is still filed later. Index 1 gives 5 June 03:10.
        const QDateTime filed = first.addSecs(qint64(i) * 3 * 86400 + qint64(i % 7) * 5400);
        const QString status = QLatin1String(statuses[i % 8]);
        // An open request keeps its filing time as its update time. The others change 20 to 64
        // hours later: index 1, approved, after 31 hours on 6 June 10:10.
        const QDateTime decided = status == u"Open" ? filed : filed.addSecs(qint64(20 + i % 5 * 11) * 3600);
        const QString stamp = QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z");
        all.append({QString::number(601 + i), kDirectoryAccount + QByteArray::number(5 + i * 4), QLatin1String(roles[i % 6]),
                    status, filed.toString(stamp), decided.toString(stamp)});
    }
}

// The requesting user: the demo account's profile, or the directory's row, without its lists.
qb::Json requesterOf(const QByteArray& account) {
    qb::Json user;
    if (account.startsWith(kDirectoryAccount)) {
        if (const qb::Json* row = ensure().row(QString::fromLatin1(account.mid(kDirectoryAccount.size())))) user = *row;
    } else {
        user = demoAccountProfile(account, server->baseUrl());
    }
    if (!user.is_object()) return nullptr;
    for (const char* key : {"last_login", "roles", "upline", "downlines", "created_at"}) user.erase(key);
    return user;
}

// The user is attached first because both ids are taken from it. With no user found, they stay as
// demoRoleRequestJson left them. The update handler compares the form against this user_id.
qb::Json adminRequestJson(const DemoRoleRequest& r) {
    qb::Json j = demoRoleRequestJson(r);
    j["user"] = requesterOf(r.account);
    if (j["user"].is_object()) {
        j["user_id"] = j["user"].value("id", "");
        j["created_by"] = j["user_id"];
    }
    return j;
}

// An empty status or search does not filter. Status must match exactly, while the search ignores
// case and looks in each field separately, so a first and last name typed together match only if
// one field holds both. A request without a user fails any search.
bool matches(const qb::Json& request, const QString& status, const QString& search) {
    if (!status.isEmpty() && QString::fromStdString(request.value("status", "")) != status) return false;
    if (search.isEmpty()) return true;
    // Indexing a const object requires the key to exist; adminRequestJson sets "user" in every
    // case, if only to null.
    const qb::Json& u = request["user"];
    if (!u.is_object()) return false;
    for (const char* key : {"first_name", "middle_name", "last_name", "email"})
        if (u.contains(key) && u[key].is_string() &&
            QString::fromStdString(u[key].get<std::string>()).contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isAdministrator(const RecordedRequest& r) {
    return r.header("Authorization").startsWith("Bearer demo-token-administrator");
}

ScriptedReply unauthorized() {
    return ScriptedReply::json({{"status", false}, {"message", "This action is unauthorized."}}, 403);
}

// Points into the shared store, so the update handler's writes are seen by later readers. Use it
// only within the request: adding or removing entries can invalidate it. Null means no such id.
DemoRoleRequest* requestOf(const RecordedRequest& r) {
    // "/api/v1/access/user/role/request/admin/{id}/show" and ".../update"
    const QString id = QUrl::fromPercentEncoding(r.path.split(u'/').value(8).toUtf8());
    for (DemoRoleRequest& d : demoRoleRequests())
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace

void installRoleRequestsAdminDemo(FakeBackend& backend) {
    seedDirectoryRequests();
    backend.onHandler("GET", "/api/v1/access/user/role/request/admin/index", [](const RecordedRequest& r) {
        if (!isAdministrator(r)) return unauthorized();
        QList<qb::Json> rows;
        for (const DemoRoleRequest& d : demoRoleRequests()) {
            // The joined form is built before filtering because the stored request holds no name
            // or e-mail to search.
            qb::Json j = adminRequestJson(d);
            if (matches(j, r.queryValue("q_status"), r.queryValue("q_name"))) rows.append(j);
        }
        // Comparing text orders by time because the seeded stamps are UTC with a fixed width.
        // Equal stamps keep their store order.
        std::stable_sort(rows.begin(), rows.end(), [](const qb::Json& a, const qb::Json& b) {
            return a.value("created_at", "") > b.value("created_at", "");
        });
        // Missing, zero or negative sizes become 50, and 5000 becomes 1000. The result is at least
        // 1, which the division below relies on.
        const int perPage = qBound(1, r.queryValue("q_paging").toInt() > 0 ? r.queryValue("q_paging").toInt() : 50, 1000);
        // Rounds up: 120 rows at 50 a page make 3 pages. No rows still make one empty page, so the
        // page number has a valid range.
        const int last = qMax(1, int((rows.size() + perPage - 1) / perPage));
        // A missing page converts to 0 and becomes 1; one past the end becomes the last. Page 3 of
        // those 120 rows starts at row 100 and holds 20.
        const int page = qBound(1, r.queryValue("page").toInt(), last);
        const QList<qb::Json> shown = rows.mid((page - 1) * perPage, perPage);
        return ScriptedReply::json(
            {{"status", true},
             {"message", "Role request"},
             {"data", crm_samples::pagedReply(shown, page, perPage, int(rows.size()),
                                              server->baseUrl() + "api/v1/access/user/role/request/admin/index")}});
    });
    backend.onShape("GET", "/api/v1/access/user/role/request/admin/*/show", [](const RecordedRequest& r) {
        if (!isAdministrator(r)) return unauthorized();
        const DemoRoleRequest* d = requestOf(r);
        if (!d) return ScriptedReply::json({{"status", false}, {"message", "Role request not found"}}, 404);
        qb::Json j = adminRequestJson(*d);
        // The page's role comes without its group.
        if (j["role"].is_object()) j["role"].erase("group");
        return ScriptedReply::json({{"status", true}, {"message", "Role request"}, {"data", j}});
    });
    // Every check comes before the first write, so a refused update leaves the request as it was.
    backend.onShape("PUT", "/api/v1/access/user/role/request/admin/*/update", [](const RecordedRequest& r) {
        if (!isAdministrator(r)) return unauthorized();
        DemoRoleRequest* d = requestOf(r);
        if (!d) return ScriptedReply::json({{"status", false}, {"message", "Role request not found"}}, 404);
        const qb::Json j = adminRequestJson(*d);
        const QString status = r.formValue("status");
        if (status != u"Approved" && status != u"Rejected")
            return ScriptedReply::json({{"status", false}, {"message", "The selected status is invalid."}}, 422);
        // The form must repeat the request's user and role, so a decision meant for another
        // request is not applied to this one.
        if (r.formValue("user_id") != QString::fromStdString(j.value("user_id", "")) || r.formValue("role_id") != d->roleId)
            return ScriptedReply::json({{"status", false}, {"message", "The user or role does not match the request."}}, 422);
        // Approved, rejected and canceled requests all stop here, so a request is decided once at
        // most.
        if (d->status != u"Open")
            return ScriptedReply::json({{"status", false}, {"message", "The request has already been decided."}}, 422);
        d->status = status;
        // Same UTC format as the seeded stamps. The filing time stays, so a decided request keeps
        // its place in the list.
        d->updatedAt = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"));
        return ScriptedReply::json({{"status", true}, {"message", "Role request updated"}});
    });
}
