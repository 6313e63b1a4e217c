/*
 * Answers the profile's update, address, deactivation and region requests. The POST handlers write
 * into one static hash keyed by the account slug taken from the bearer header, and
 * applyDemoProfileEdits later lays that account's entry over a profile built elsewhere. Region
 * requests read a constant tree: find() locates the parent at the depth the route implies, and
 * listReply wraps its children. Both sides must derive the slug through demoSlugOf, or edits would
 * be stored under one key and looked up under another.
 */
#include "demo_data.h"
#include "demo_profil.h"
#include "fake_backend.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

// The own profile: personal-data and address updates that stick for the run, deactivation, and
// the region lists (a few provinces down to villages).
namespace {

// A tree node whose level is not stored: it follows from the nesting, province, city, district,
// village. Villages have no children.
struct Region {
    const char* id;
    const char* name;
    QList<Region> children;
};

// Names as the region service writes them, in capitals; the client title-cases them.
const QList<Region>& regions() {
    // Built once and never changed, so the pointers find() returns stay valid for the whole run.
    static const QList<Region> r{
        {"32", "JAWA BARAT",
         {{"3273", "KOTA BANDUNG",
           {{"3273010", "SUKASARI", {{"3273010001", "SARIJADI", {}}, {"3273010002", "SUKARASA", {}}, {"3273010003", "GEGERKALONG", {}}}},
            {"3273020", "COBLONG", {{"3273020001", "DAGO", {}}, {"3273020002", "LEBAK SILIWANGI", {}}, {"3273020003", "SEKELOA", {}}}},
            {"3273030", "SUMUR BANDUNG", {{"3273030001", "BRAGA", {}}, {"3273030002", "MERDEKA", {}}}}}},
          {"3201", "KABUPATEN BOGOR",
           {{"3201010", "CIBINONG", {{"3201010001", "PAKANSARI", {}}, {"3201010002", "TENGAH", {}}}},
            {"3201020", "CITEUREUP", {{"3201020001", "PUSPANEGARA", {}}, {"3201020002", "GUNUNG PUTRI", {}}}}}},
          {"3275", "KOTA BEKASI",
           {{"3275010", "BEKASI BARAT", {{"3275010001", "KRANJI", {}}, {"3275010002", "BINTARA", {}}}}}}}},
        {"33", "JAWA TENGAH",
         {{"3374", "KOTA SEMARANG",
           {{"3374010", "SEMARANG TENGAH", {{"3374010001", "PEKUNDEN", {}}, {"3374010002", "MIROTO", {}}}},
            {"3374020", "BANYUMANIK", {{"3374020001", "SRONDOL WETAN", {}}, {"3374020002", "PEDALANGAN", {}}}}}},
          {"3372", "KOTA SURAKARTA",
           {{"3372010", "LAWEYAN", {{"3372010001", "SONDAKAN", {}}, {"3372010002", "PAJANG", {}}}}}}}},
        {"34", "DI YOGYAKARTA",
         {{"3471", "KOTA YOGYAKARTA",
           {{"3471010", "GONDOKUSUMAN", {{"3471010001", "TERBAN", {}}, {"3471010002", "KOTABARU", {}}}}}},
          {"3404", "KABUPATEN SLEMAN",
           {{"3404010", "DEPOK", {{"3404010001", "CATURTUNGGAL", {}}, {"3404010002", "MAGUWOHARJO", {}}}}}}}},
        {"51", "BALI",
         {{"5171", "KOTA DENPASAR",
           {{"5171010", "DENPASAR SELATAN", {{"5171010001", "SANUR", {}}, {"5171010002", "SESETAN", {}}}}}},
          {"5103", "KABUPATEN BADUNG",
           {{"5103010", "KUTA", {{"5103010001", "LEGIAN", {}}, {"5103010002", "SEMINYAK", {}}}}}}}},
    };
    return r;
}

const char* kStamp = "2025-03-14T02:00:00.000000Z";

// `code` repeats the id, and all regions share one position and stamp. A null parentKey leaves the
// parent link out, as for provinces and for the parent object in listReply.
qb::Json regionJson(const Region& r, const char* parentKey, const QString& parentId) {
    qb::Json j{{"id", r.id}, {"code", r.id}};
    if (parentKey) j[parentKey] = parentId.toStdString();
    j["name"] = r.name;
    j["meta"] = {{"lat", "-6.9175"}, {"long", "107.6191"}};
    j["created_at"] = kStamp;
    j["updated_at"] = kStamp;
    return j;
}

// The region of `id` at `depth` (0 province, 1 city, 2 district), or null.
const Region* find(const QString& id, int depth) {
    // Walks the tree one level at a time. find("3273", 1) passes the provinces without comparing
    // them, collects their children and matches among the cities. The same id at depth 0 gives
    // null, so an id of the wrong level is not accepted.
    QList<const Region*> level;
    for (const auto& p : regions()) level.append(&p);
    for (int d = 0; d <= depth; ++d) {
        QList<const Region*> next;
        for (const Region* r : level) {
            if (d == depth && id == QLatin1String(r->id)) return r;
            for (const auto& c : r->children) next.append(&c);
        }
        level = next;
    }
    return nullptr;
}

// Changes of one account. `fields` holds the profile keys to overwrite and starts as an empty
// object, so an account that was only deactivated overlays nothing but its status.
struct Edits {
    qb::Json fields = qb::Json::object();
    bool deactivated = false;
};

// Lives as long as the process; installProfilDemo does not clear it, so edits survive a second
// install.
QHash<QByteArray, Edits>& edits() {
    static QHash<QByteArray, Edits> e;
    return e;
}

QByteArray slugOf(const QByteArray& authorization) {
    return demoSlugOf(authorization);
}

ScriptedReply profilOk(const char* message) {
    return ScriptedReply::json({{"status", true}, {"message", message}});
}

// A null parent, the result of a failed find(), becomes a 404. Otherwise the list key appears
// twice: data.cities is the parent province, and its own `cities` member is the array.
ScriptedReply listReply(const Region* parent, int depth, const char* listKey, const char* parentKey) {
    if (!parent) return ScriptedReply::json({{"status", false}, {"message", "Region not found"}}, 404);
    qb::Json list = qb::Json::array();
    // Each child carries its parent's id under parentKey, so city 3273 gets province_code "32".
    for (const auto& c : parent->children) list.push_back(regionJson(c, parentKey, QLatin1String(parent->id)));
    qb::Json holder = regionJson(*parent, nullptr, QString());
    holder[listKey] = list;
    Q_UNUSED(depth);
    return ScriptedReply::json({{"status", true}, {"message", "Region"}, {"data", {{listKey, holder}}}});
}

}  // namespace

QByteArray demoSlugOf(const QByteArray& authorization) {
    // Cuts seven characters without checking what they are. "Bearer demo-token-Sales" gives
    // "sales"; an absent or shorter header leaves nothing, and so falls to the administrator.
    const QByteArray token = authorization.mid(int(qstrlen("Bearer ")));
    const QByteArray prefix = "demo-token-";
    return token.startsWith(prefix) ? token.mid(prefix.size()).toLower() : QByteArray("administrator");
}

void applyDemoProfileEdits(const QByteArray& authorization, qb::Json& profile) {
    // constFind rather than operator[], so that reading a profile doesn't create an empty entry
    // for the account.
    const auto it = edits().constFind(slugOf(authorization));
    if (it == edits().constEnd()) return;
    for (const auto& [key, value] : it->fields.items()) profile[key] = value;
    if (it->deactivated) profile["status"] = "Inactive";
}

void installProfilDemo(FakeBackend& backend) {
    backend.onHandler("POST", "/api/v1/profile/update", [](const RecordedRequest& req) {
        // operator[] creates the account's entry at its first edit; later updates write into the
        // same one.
        qb::Json& f = edits()[slugOf(req.header("Authorization"))].fields;
        // All six keys are overwritten on every update, so the form has to carry the unchanged
        // values too.
        for (const char* key : {"first_name", "middle_name", "last_name", "phone", "gender", "date_of_birth"})
            f[key] = req.formValue(QLatin1String(key)).toStdString();
        // The full name is derived here so that it stays in step with its parts. The filter keeps
        // parts with a visible character: "A", "" and "B" join to "A B", with one space and not
        // two.
        const QString name = QStringList{req.formValue("first_name"), req.formValue("middle_name"),
                                         req.formValue("last_name")}
                                 .filter(QRegularExpression(QStringLiteral("\\S")))
                                 .join(u' ');
        f["name"] = name.toStdString();
        return profilOk("Profile updated");
    });
    backend.onHandler("POST", "/api/v1/profile/address/update", [](const RecordedRequest& req) {
        qb::Json& f = edits()[slugOf(req.header("Authorization"))].fields;
        // Names and ids are stored as sent, without a lookup in regions(), and share `fields` with
        // the personal data; the key sets don't overlap, so neither update undoes the other.
        for (const char* key : {"province", "province_id", "city", "city_id", "district", "district_id", "village",
                                "village_id", "address"})
            f[key] = req.formValue(QLatin1String(key)).toStdString();
        return profilOk("Address updated");
    });
    backend.onHandler("POST", "/api/v1/profile/delete", [](const RecordedRequest& req) {
        const QString password = req.formValue("password");
        // An empty password or one that differs from its confirmation gets a 422, and the account
        // stays active.
        if (password.isEmpty() || password != req.formValue("password_confirmation"))
            return ScriptedReply::json({{"status", false}, {"message", "The password confirmation does not match."}},
                                       422);
        edits()[slugOf(req.header("Authorization"))].deactivated = true;
        return profilOk("Account deactivated");
    });

    // Provinces have no parent, so data.provinces is the array itself, without the wrapping object
    // of the lower lists.
    backend.onHandler("GET", "/api/v1/region/province", [](const RecordedRequest&) {
        qb::Json list = qb::Json::array();
        for (const auto& p : regions()) list.push_back(regionJson(p, nullptr, QString()));
        return ScriptedReply::json({{"status", true}, {"message", "Province"}, {"data", {{"provinces", list}}}});
    });
    // The leading slash yields an empty first piece, so in "/api/v1/region/32/city" index 4 is
    // "32".
    auto idOf = [](const RecordedRequest& req) { return QUrl::fromPercentEncoding(req.path.split(u'/').value(4).toUtf8()); };
    // The depth passed to find() is that of the parent in the path: 0 here, because cities are
    // listed for a province. The next two routes go one level deeper each.
    backend.onShape("GET", "/api/v1/region/*/city", [idOf](const RecordedRequest& req) {
        return listReply(find(idOf(req), 0), 0, "cities", "province_code");
    });
    backend.onShape("GET", "/api/v1/region/*/district", [idOf](const RecordedRequest& req) {
        return listReply(find(idOf(req), 1), 1, "districts", "city_code");
    });
    backend.onShape("GET", "/api/v1/region/*/village", [idOf](const RecordedRequest& req) {
        return listReply(find(idOf(req), 2), 2, "villages", "district_code");
    });
}
