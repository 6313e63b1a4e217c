/*
 * Serves the skill, role request and downline tabs from static data. The catalogue, role groups
 * and network are constant; the skill sets and the request list are changed by the PUT and POST
 * handlers and read back by the GET ones. Handlers that depend on the user take the account from
 * demoSlugOf, while the catalogue and role lists are the same for everyone. The request list and
 * its JSON form are also reachable from outside, so a change made there shows up here.
 */
#include "demo_data.h"
#include "demo_profil.h"
#include "demo_role_requests.h"
#include "fake_backend.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QUrl>

// The own profile's skills, role requests and downline network. Skills and requests change for
// the run; every account but the guest starts with a few skills, and the sales account with an
// open request.
namespace {

const char* kTabsStamp = "2025-11-04T03:15:00.000000Z";

// The catalogue: 120 entries, more than the profile's first page of 100.
const QList<qb::Json>& catalogue() {
    // Ids follow the loop order, with the 12 trades inside each of the 10 levels: 1 to 12 are
    // "dasar", 13 to 24 "menengah", so 14 is "desain sistem PV menengah". Inserting or reordering
    // a trade or level gives existing ids a new meaning, including those skillsOf starts with.
    static const QList<qb::Json> list = [] {
        const QStringList trades{"instalasi panel surya", "desain sistem PV", "survei atap", "perawatan inverter",
                                 "pemasangan baterai", "kelistrikan AC", "kelistrikan DC", "monitoring energi",
                                 "negosiasi penjualan", "analisis tagihan listrik", "K3 kerja di ketinggian",
                                 "grounding dan penangkal petir"};
        const QStringList levels{"dasar", "menengah", "lanjut", "ahli", "supervisor", "trainer", "audit",
                                 "perencanaan", "komisioning", "troubleshooting"};
        QList<qb::Json> out;
        int id = 1;
        for (const QString& level : levels)
            for (const QString& trade : trades) {
                const QString n = trade + u' ' + level;
                out.append(qb::Json{{"id", QString::number(id++).toStdString()},
                            {"name", n.toStdString()},
                            {"desc", ("Keahlian " + n).toStdString()},
                            {"created_by", "1"},
                            {"updated_by", nullptr},
                            {"created_at", kTabsStamp},
                            {"updated_at", kTabsStamp}});
            }
        return out;
    }();
    return list;
}

// Null means an unknown id, which the callers use as their validity check. The pointer leads into
// the static list and stays valid.
const qb::Json* catalogueEntry(const QString& id) {
    for (const qb::Json& s : catalogue())
        if (s["id"] == id.toStdString()) return &s;
    return nullptr;
}

QHash<QByteArray, QStringList>& ownSkills() {
    static QHash<QByteArray, QStringList> s;
    return s;
}

// Gives the account's stored set by reference, so assigning to it saves it. The starting skills go
// in only when the account has no entry, so a user who removes every skill keeps an empty set. Use
// the reference at once, since a later insert may move the hash's contents.
QStringList& skillsOf(const QByteArray& account) {
    auto it = ownSkills().find(account);
    if (it == ownSkills().end())
        it = ownSkills().insert(account, account == "guest" ? QStringList{} : QStringList{"1", "14", "27", "40"});
    return *it;
}

// Builds the first page, whatever page was asked for, with the paging details around it. A count
// above the catalogue's size gives all 120 rows and `to` 120.
qb::Json skillPage(int count) {
    qb::Json rows = qb::Json::array();
    for (int i = 0; i < count && i < catalogue().size(); ++i) rows.push_back(catalogue().at(i));
    const int total = int(catalogue().size());
    // Rounds up: 120 entries at 50 a page give 169 / 50 = 3 pages, at 100 they give 219 / 100 = 2.
    // qMax keeps a count of 0 from dividing by zero.
    const int lastPage = (total + count - 1) / qMax(1, count);
    return {{"data", rows},
            {"links", {{"first", "/api/v1/skill/index?page=1"}, {"last", "/api/v1/skill/index?page=" + std::to_string(lastPage)},
                       {"prev", nullptr}, {"next", "/api/v1/skill/index?page=2"}}},
            {"meta", {{"current_page", 1}, {"from", 1}, {"last_page", lastPage},
                      {"links", {{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}},
                                 {{"url", "/api/v1/skill/index?page=1"}, {"label", "1"}, {"active", true}},
                                 {{"url", "/api/v1/skill/index?page=2"}, {"label", "Next &raquo;"}, {"active", false}}}},
                      {"path", "/api/v1/skill/index"}, {"per_page", count}, {"to", qMin(count, total)}, {"total", total}}}};
}

// A role group; each pair is a role's id, then its name.
struct DemoGroup {
    const char* id;
    const char* name;
    QList<std::pair<const char*, const char*>> roles;
};

// Names as the back end keeps them, some in lower case; the client title-cases them.
const QList<DemoGroup>& groups() {
    static const QList<DemoGroup> g{
        {"11", "sales team", {{"3", "sales"}, {"4", "sales veltaro"}}},
        {"12", "engineering", {{"5", "engineer veltaro"}, {"8", "surveyor lapangan"}}},
        {"13", "back office", {{"2", "finance"}, {"9", "admin proyek"}}},
    };
    return g;
}

// A role is stored only under its group, so both are returned together. An unknown id gives two
// nulls, and testing the group is enough.
std::pair<const DemoGroup*, const char*> findRole(const QString& roleId) {
    for (const DemoGroup& g : groups())
        for (const auto& [id, name] : g.roles)
            if (roleId == QLatin1String(id)) return {&g, name};
    return {nullptr, nullptr};
}

QString nowStamp() {
    // The fraction is fixed zeros, so stamps are exact to the second and have the same shape as
    // the seeded ones. The time must be UTC because of the written "Z".
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"));
}

// A node of the downline tree; the name may be empty, the pointer may not be null.
struct Person {
    const char* name;
    QList<Person> downlines;
};

// Four levels below the signed-in user; one downline never gave a name and shows by e-mail.
const QList<Person>& network() {
    static const QList<Person> n{
        {"Andi Saputra",
         {{"Rudi Hermawan", {{"Fajar Nugroho", {{"Dimas Prasetyo", {}}, {"Yusuf Maulana", {}}}}, {"Lina Marlina", {}}}},
          {"Maya Sari", {{"Hendra Gunawan", {{"Intan Permata", {}}}}}}}},
        {"Siti Rahmawati",
         {{"Bayu Aditya", {{"Eka Putri", {}}, {"", {{"Galih Ramadhan", {}}}}}}, {"Nur Aini", {}}}},
        {"Wahyu Hidayat", {}},
    };
    return n;
}

// Turns a person and everyone below into nested JSON. The counter is shared by the whole
// recursion, so ids are unique across the tree.
qb::Json personJson(const Person& p, int& counter) {
    // Numbered before the children: the first person is 100, their first downline 101, that one's
    // first downline 102. Adding someone shifts the ids of all who come after.
    const int id = 100 + counter++;
    const QString name = QLatin1String(p.name);
    // A name becomes the mail's local part in lower case with dots for spaces. The unnamed person
    // is the thirteenth visited, so gets id 112 and "mitra112".
    const QString mail = name.isEmpty() ? QStringLiteral("mitra%1").arg(id) : name.toLower().replace(u' ', u'.');
    qb::Json downlines = qb::Json::array();
    // The phone's last six digits are computed from the id, so they are the same on every reload:
    // 100 gives 791900. Zero padding keeps the length when the remainder is small, as 127 would
    // give 005713.
    qb::Json j{{"id", QString::number(id).toStdString()},
               {"name", p.name},
               {"email", (mail + QStringLiteral("@mitra.quorbit.test")).toStdString()},
               {"phone", QStringLiteral("08213%1").arg(id * 7919 % 1000000, 6, 10, QLatin1Char('0')).toStdString()},
               {"picture", nullptr},
               {"user_id", QString::number(id).toStdString()}};
    for (const Person& d : p.downlines) downlines.push_back(personJson(d, counter));
    j["downlines"] = downlines;
    return j;
}

QString requestIdOf(const RecordedRequest& req) {
    // "/api/v1/access/user/role/request/user/{id}/cancel"
    return QUrl::fromPercentEncoding(req.path.split(u'/').value(8).toUtf8());
}

}  // namespace

// The one list behind all request routes, returned by reference so that callers can append and
// change entries. The role ids of the seeded rows must exist in groups(), or their `role` comes
// out null.
QList<DemoRoleRequest>& demoRoleRequests() {
    static QList<DemoRoleRequest> r{
        {"501", "sales", "4", "Open", "2025-10-02T08:30:00.000000Z", "2025-10-02T08:30:00.000000Z"},
        {"502", "sales", "5", "Rejected", "2025-08-19T02:10:00.000000Z", "2025-08-21T06:45:00.000000Z"},
        {"503", "administrator", "8", "Canceled", "2025-09-10T04:00:00.000000Z", "2025-09-11T01:20:00.000000Z"},
    };
    return r;
}

qb::Json demoRoleRequestJson(const DemoRoleRequest& r) {
    // The request keeps only the role's id, so the name and group are looked up each time. An
    // unknown id leaves `role` null instead of failing.
    const auto [group, roleName] = findRole(r.roleId);
    qb::Json role = nullptr;
    if (group)
        role = {{"id", r.roleId.toStdString()},
                {"name", roleName},
                {"status", "Active"},
                {"desc", nullptr},
                {"created_by", "1"},
                {"updated_by", "1"},
                {"created_at", kTabsStamp},
                {"updated_at", kTabsStamp},
                {"group_id", group->id},
                {"group",
                 {{"id", group->id}, {"name", group->name}, {"desc", group->name}, {"created_by", "1"},
                  {"updated_by", nullptr}, {"created_at", kTabsStamp}, {"updated_at", kTabsStamp}}}};
    // The slug stands in for the user's id, name and creator, and forms the mail address.
    const std::string account = r.account.toStdString();
    return {{"id", r.id.toStdString()},
            {"user_id", account},
            {"role_id", r.roleId.toStdString()},
            {"desc", "Request New Roles"},
            {"status", r.status.toStdString()},
            {"reason", nullptr},
            {"created_by", account},
            {"updated_by", nullptr},
            {"created_at", r.createdAt.toStdString()},
            {"updated_at", r.updatedAt.toStdString()},
            {"role", role},
            {"user", {{"name", account}, {"email", account + "@demo.quorbit.test"}, {"status", "Active"}}}};
}

// Returned by value, so a caller that changes its list leaves the catalogue alone.
QList<qb::Json> demoSkillCatalogue() { return catalogue(); }

void installProfilTabsDemo(FakeBackend& backend) {
    // Each install starts from the default skills again; the role requests are not reset here.
    ownSkills().clear();
    backend.onHandler("GET", "/api/v1/profile/skill/index", [](const RecordedRequest& req) {
        qb::Json rows = qb::Json::array();
        const QByteArray account = demoSlugOf(req.header("Authorization"));
        for (const QString& id : skillsOf(account))
            if (const qb::Json* s = catalogueEntry(id)) {
                // A copy, because the pivot belongs to this account and must not end up in the
                // shared catalogue entry.
                qb::Json row = *s;
                row["pivot"] = {{"user_id", account.toStdString()}, {"skill_id", id.toStdString()}};
                rows.push_back(row);
            }
        return ScriptedReply::json({{"status", true}, {"message", "Skill"}, {"data", rows}});
    });
    backend.onHandler("GET", "/api/v1/skill/index", [](const RecordedRequest& req) {
        // toInt gives 0 for a missing or non-numeric value, and that or a negative one falls back
        // to 50.
        const int paging = req.queryValue("q_paging").toInt();
        return ScriptedReply::json({{"status", true}, {"message", "Skill"}, {"data", skillPage(paging > 0 ? paging : 50)}});
    });
    backend.onHandler("PUT", "/api/v1/profile/skill/update", [](const RecordedRequest& req) {
        if (!req.json.is_object() || !req.json["selected"].is_array())
            return ScriptedReply::json({{"status", false}, {"message", "The selected field is required."}}, 422);
        // The set is replaced; unknown and repeated ids are dropped as the server's sync does.
        QStringList ids;
        for (const auto& v : req.json["selected"]) {
            // Ids count only as strings. A number turns into an empty id, which the catalogue
            // doesn't have, so ["14", "14", "999", 7] leaves just "14". An empty array clears the
            // set.
            const QString id = v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
            if (catalogueEntry(id) && !ids.contains(id)) ids.append(id);
        }
        skillsOf(demoSlugOf(req.header("Authorization"))) = ids;
        // The data is the catalogue's first page, not the account's new set; that set comes from
        // the profile's skill index.
        return ScriptedReply::json({{"status", true}, {"message", "Skill updated"}, {"data", skillPage(50)}});
    });

    backend.onHandler("GET", "/api/v1/profile/role/upgradable", [](const RecordedRequest&) {
        qb::Json list = qb::Json::array();
        for (const DemoGroup& g : groups()) {
            qb::Json roles = qb::Json::array();
            // Each role repeats its group's id, so it can be used apart from the group it is
            // nested in.
            for (const auto& [id, name] : g.roles) roles.push_back({{"id", id}, {"name", name}, {"group_id", g.id}});
            list.push_back({{"id", g.id}, {"name", g.name}, {"roles", roles}});
        }
        return ScriptedReply::json({{"status", true}, {"message", "Role"}, {"data", list}});
    });
    backend.onHandler("GET", "/api/v1/access/user/role/request/user/index", [](const RecordedRequest& req) {
        const QByteArray account = demoSlugOf(req.header("Authorization"));
        qb::Json list = qb::Json::array();
        // Matched on the account slug and sent in list order, so new requests come last.
        for (const DemoRoleRequest& r : demoRoleRequests())
            if (r.account == account) list.push_back(demoRoleRequestJson(r));
        return ScriptedReply::json({{"status", true}, {"message", "Role request"}, {"data", list}});
    });
    backend.onHandler("POST", "/api/v1/access/user/role/request/user/store", [](const RecordedRequest& req) {
        const QString roleId = req.formValue("role_id");
        // Checked before anything is stored, so a request added here has a role that
        // demoRoleRequestJson can find.
        if (!findRole(roleId).first)
            return ScriptedReply::json({{"status", false}, {"message", "The selected role id is invalid."}}, 422);
        int next = 501;
        // One above the highest id in use, not based on the list's length: the seeded 501 to 503
        // lead to 504, and an empty list would start at 501.
        for (const DemoRoleRequest& r : demoRoleRequests()) next = qMax(next, r.id.toInt() + 1);
        // Taken once, so that the created and updated times of a new request are equal.
        const QString now = nowStamp();
        demoRoleRequests().append(
            {QString::number(next), demoSlugOf(req.header("Authorization")), roleId, QStringLiteral("Open"), now, now});
        return ScriptedReply::json({{"status", true}, {"message", "Role request sent"}});
    });
    backend.onShape("POST", "/api/v1/access/user/role/request/user/*/cancel", [](const RecordedRequest& req) {
        const QString id = requestIdOf(req);
        const QByteArray account = demoSlugOf(req.header("Authorization"));
        // Id, account and the "Open" status must all match. Another account's request, or one
        // already canceled or rejected, therefore gets the same 404 as an unknown id. The loop
        // variable is a reference, so the change stays in the list.
        for (DemoRoleRequest& r : demoRoleRequests())
            if (r.id == id && r.account == account && r.status == u"Open") {
                r.status = QStringLiteral("Canceled");
                r.updatedAt = nowStamp();
                return ScriptedReply::json({{"status", true}, {"message", "Role request canceled"}});
            }
        return ScriptedReply::json({{"status", false}, {"message", "Role request not found"}}, 404);
    });

    backend.onHandler("GET", "/api/v1/profile/downlines", [](const RecordedRequest& req) {
        const QByteArray account = demoSlugOf(req.header("Authorization"));
        // Starts at 0 for each request, so the same people get the same ids on every reload.
        int counter = 0;
        qb::Json downlines = qb::Json::array();
        // These two accounts get an empty array, not an error; the others all see the same
        // network.
        if (account != "guest" && account != "client")
            for (const Person& p : network()) downlines.push_back(personJson(p, counter));
        const std::string slug = account.toStdString();
        return ScriptedReply::json({{"status", true},
                                    {"message", "Downlines"},
                                    {"data",
                                     {{"id", "1"},
                                      {"name", slug},
                                      {"email", slug + "@demo.quorbit.test"},
                                      {"phone", nullptr},
                                      {"picture", nullptr},
                                      {"user_id", "1"},
                                      {"downlines", downlines}}}});
    });
}
