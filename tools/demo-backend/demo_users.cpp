#include "demo_data.h"
#include "fake_backend.h"
#include "sample/users_sample.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>

#include <memory>

// User administration: a directory of 320 users across the roles and statuses, with pictures,
// uplines, downlines and last logins. Only the administrator's token reads it; a registration
// with the demo referral code joins the directory. The directory is made at its first use, when
// the back end knows its own address for the picture links.
namespace {
std::unique_ptr<users_sample::Directory> directory;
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

void installUsersDemo(FakeBackend& backend) {
    server = &backend;
    directory.reset();
    // The first list request makes the directory, whose own handlers then answer.
    backend.onHandler("GET", "/api/v1/access/user/index", [](const RecordedRequest& r) {
        users_sample::Directory& d = ensure();
        if (!r.header("Authorization").startsWith("Bearer demo-token-administrator"))
            return ScriptedReply::json({{"status", false}, {"message", "This action is unauthorized."}}, 403);
        return ScriptedReply::json(d.listReply(r.queryItems, server->baseUrl()));
    });
    onDemoRegistration([](const QString& email, const QString& referral) { ensure().addRegistered(email, referral); });
    installUsersDetailDemo(backend);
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

const qb::Json& customerReferences() {
    static const qb::Json refs = qb::Json::array({
        {{"company", "surya abadi"}, {"siteName", "Gudang Cikarang"}, {"capacity", 120.5}, {"harvestRatio", 1.18}, {"sites", 3}},
        {{"company", "mitra tani sejahtera"}, {"siteName", "Pabrik Karawang"}, {"capacity", 250.0}, {"harvestRatio", 1.24}, {"sites", 2}},
        {{"company", "hotel nusa indah"}, {"siteName", "Hotel Nusa Dua"}, {"capacity", 88.2}, {"harvestRatio", 1.09}, {"sites", 1}},
        {{"company", "koperasi bina usaha"}, {"siteName", "Kantor Yogyakarta"}, {"capacity", 45.0}, {"harvestRatio", 1.12}, {"sites", 4}},
    });
    return refs;
}

qb::Json activityOf(const QString& userId, int paging) {
    const int n = userId.toInt() % 3 == 0 ? 25 : 4;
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
        const QString id = QUrl::fromPercentEncoding(r.path.split(u'/').value(5).toUtf8());
        const qb::Json* row = ensure().row(id);
        if (!row) return ScriptedReply::json({{"status", false}, {"message", "User not found"}}, 404);
        qb::Json d = *row;
        d["last_login"] = d.value("last_login", qb::Json());
        return ScriptedReply::json({{"status", true}, {"message", "User"}, {"data", d}});
    });
    backend.onHandler("GET", "/api/v1/user/activity/", [](const RecordedRequest& r) {
        const int paging = r.queryValue("q_paging").toInt();
        return ScriptedReply::json(
            {{"status", true}, {"message", "Activity"}, {"data", activityOf(r.queryValue("q_user_id"), paging > 0 ? paging : 10)}});
    });
}

void installEnergyDataDemo(FakeBackend& backend) {
    backend.onHandler("GET", "/api/v1/me_user/", [](const RecordedRequest& r) {
        const QString mail = r.queryValue("email");
        if (!accounts().contains(mail)) return ScriptedReply::json({{"success", false}, {"message", "User not found"}});
        return ScriptedReply::json({{"success", true}, {"message", "User"},
                                    {"data", {{"user_id", "77"}, {"email", mail.toStdString()},
                                              {"company", accounts().value(mail).toStdString()},
                                              {"created_at", "2025-10-01T02:00:00Z"}, {"updated_at", "2025-10-01T02:00:00Z"}}}});
    });
    backend.onHandler("GET", "/api/v1/list-customer", [](const RecordedRequest&) {
        return ScriptedReply::json({{"success", true}, {"message", {{"text", "Customer reference"}}}, {"data", customerReferences()}});
    });
    backend.onHandler("POST", "/api/v1/signup_user", [](const RecordedRequest& r) {
        const QString mail = r.json.is_object() ? QString::fromStdString(r.json.value("email", "")) : QString();
        const QString company = r.json.is_object() ? QString::fromStdString(r.json.value("company", "")) : QString();
        if (mail.isEmpty() || company.isEmpty() || accounts().contains(mail))
            return ScriptedReply::json({{"success", false}, {"message", "The account cannot be created."}});
        accounts().insert(mail, company);
        return ScriptedReply::json({{"success", true}, {"message", "Account created"}});
    });
    backend.onHandler("DELETE", "/api/v1/delete_user", [](const RecordedRequest& r) {
        const QString mail = r.json.is_object() ? QString::fromStdString(r.json.value("email", "")) : QString();
        if (!accounts().remove(mail)) return ScriptedReply::json({{"success", false}, {"message", "User not found"}});
        return ScriptedReply::json({{"success", true}, {"message", "Account deleted"}});
    });
}
