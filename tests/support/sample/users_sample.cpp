/*
 * Generates demo users from a running index and serves them as a paged user list with pictures. A
 * generated record depends only on its index, the user count and the picture base, so it can be
 * rebuilt wherever it is needed. Directory keeps the finished rows, query filters and sorts copies
 * of them, and listReply cuts out a page and wraps it. addRegistered appends a user while the back
 * end is running, and install connects the directory to the request handlers.
 */
#include "sample/users_sample.h"

#include "crm_samples.h"
#include "fake_backend.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <algorithm>

using qb::Json;

namespace users_sample {

namespace {

const char* const kFirst[] = {"Agus", "Budi", "Citra", "Dewi", "Eka", "Fajar", "Gita", "Hendra", "Indah", "Joko",
                              "Kartika", "Lestari", "Made", "Nur", "Putri", "Rizky", "Sari", "Taufik", "Wahyu", "Yuni"};
// An empty entry means no middle name, which baseKeys writes as null.
const char* const kMiddle[] = {"", "Dwi", "", "Tri", "", "", "Ayu", "", "Adi", ""};
const char* const kLast[] = {"Santoso", "Wijaya", "Pratama", "Lestari", "Hidayat", "Saputra", "Kusuma",
                             "Nugroho", "Rahmawati", "Siregar", "Harahap", "Sihombing", "Putra", "Wibowo"};
// role takes an index into this table and uses that index plus one as the role id, so reordering
// the names changes which id belongs to which role.
const char* const kRoles[] = {"Administrator", "Sales", "Finance", "Engineer", "Client", "Sales Veltaro"};
// Runs parallel to kProvinces: the same index must name a city and its province.
const char* const kCities[] = {"KOTA BANDUNG", "KOTA SURABAYA", "KOTA DENPASAR", "KOTA SEMARANG", "KOTA MEDAN"};
const char* const kProvinces[] = {"JAWA BARAT", "JAWA TIMUR", "BALI", "JAWA TENGAH", "SUMATERA UTARA"};

// Wraps around at the end of the table, so an index of 20 in kFirst gives "Agus" again. The index
// should not be negative.
template <class T, std::size_t N>
const T& pick(const T (&a)[N], int i) {
    return a[std::size_t(i) % N];
}

std::string text(int v) {
    return std::to_string(v);
}

// UTC and a fixed width make text order the same as time order, which the sorting in
// Directory::query depends on.
std::string stamp(const QDateTime& t) {
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// Here r is an index from 0, while user is the user id, which counts from 1.
Json role(int r, int user) {
    const std::string id = text(r % 6 + 1);
    return {{"id", id},
            {"name", pick(kRoles, r)},
            {"status", "Active"},
            {"desc", nullptr},
            {"created_by", "1"},
            {"updated_by", nullptr},
            {"created_at", "2025-01-06T02:00:00.000000Z"},
            {"updated_at", "2025-01-06T02:00:00.000000Z"},
            {"group_id", "1"},
            {"pivot", {{"user_id", text(user)}, {"role_id", id}}},
            {"roles", Json::array()}};
}

// The flat part of a user, without roles, upline or downlines. userRow builds on it and also uses
// it for related users, which keeps nested records from nesting further. The id is i + 1, and
// nulls and inactive users recur at fixed intervals so that lists contain them.
Json baseKeys(int i, const QString& pictureBase) {
    const int id = i + 1;
    const std::string first = pick(kFirst, i);
    const std::string middle = pick(kMiddle, i / 3);
    const std::string last = pick(kLast, i / 7);
    std::string email = first + "." + last + text(id) + "@veltaro.co.id";
    // The character is taken as unsigned because std::tolower is undefined for negative values.
    std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const int region = i % 5;
    // The phone remainder is worked out before the addition, so the part after "0812" stays at
    // eight digits. In the birth date, months run from 01 to 09 and days from 10 to 18, so the
    // fixed digits give valid dates without padding.
    Json j = {{"id", text(id)},
              {"code", "USR-" + text(10000 + id)},
              {"name", first + " " + last},
              {"phone", "0812" + text(30000000 + id * 7919 % 9000000)},
              {"email", email},
              {"status", i % 9 == 4 ? "Inactive" : "Active"},
              {"picture", i % 6 == 5 ? Json(nullptr)
                                     : Json((pictureBase + "demo/users/picture/" + QString::number(i) + ".png").toStdString())},
              {"blocked", "0"},
              {"blocked_reason", nullptr},
              {"user_id", text(id)},
              {"referral", i == 0 ? std::string("DEMO2024") : "VLT" + text(2000 + id)},
              {"country_id_old", nullptr},
              {"province", pick(kProvinces, region)},
              {"province_id_old", nullptr},
              {"city", pick(kCities, region)},
              {"city_id_old", nullptr},
              {"district", nullptr},
              {"district_id_old", nullptr},
              {"village", nullptr},
              {"village_id_old", nullptr},
              {"address", "Jl. Merdeka No. " + text(i % 120 + 1)},
              {"first_name", i % 11 == 3 ? Json(nullptr) : Json(first)},
              {"middle_name", middle.empty() ? Json(nullptr) : Json(middle)},
              {"last_name", last},
              {"gender", i % 2 ? "Perempuan" : "Laki-laki"},
              {"date_of_birth", text(1970 + i % 30) + "-0" + text(i % 9 + 1) + "-1" + text(i % 9) + "T00:00:00.000000Z"},
              {"country_id_old_2", nullptr},
              {"province_id", text(32 + region)},
              {"city_id", text(3273 + region)},
              {"district_id", nullptr},
              {"village_id", nullptr},
              {"country_id", 62}};
    return j;
}

}  // namespace

// Completes a user with dates, roles and relatives. The count limits the downlines, so a user list
// has no references to users past its end.
Json userRow(int i, int count, const QString& pictureBase) {
    Json j = baseKeys(i, pictureBase);
    // Users are 16 hours and 613 seconds apart, so index 3 is created two days, 30 minutes and 39
    // seconds after the first. The 64-bit product avoids overflow at large indexes.
    const QDateTime created = QDateTime(QDate(2025, 1, 6), QTime(9, 0), Qt::UTC).addSecs(qint64(i) * 86400 * 2 / 3 + i * 613);
    j["last_login"] = i % 7 == 2 ? Json(nullptr) : Json(stamp(created.addDays(30 + i % 200).addSecs(i * 977 % 36000)));
    // Index 0 is the administrator; the others cycle through roles 1 to 5, so index 1 gets role 2,
    // "Finance".
    j["roles"] = Json::array({role(i == 0 ? 0 : 1 + i % 5, i + 1)});
    // Everyone but the first user came in under the user five places before (a small tree).
    if (i > 0) j["upline"] = baseKeys(qMax(0, i / 5), pictureBase);
    Json downlines = Json::array();
    // Mirrors the upline rule, where the parent of i is i / 5: index 1 has the downlines 5 to 9.
    for (int d = i * 5; d < qMin(count, i * 5 + 5); ++d) {
        // Index 0 falls into its own range and would otherwise be listed as its own downline.
        if (d == i || d == 0) continue;
        const Json b = baseKeys(d, pictureBase);
        downlines.push_back({{"id", b["id"]},
                             {"name", b["name"]},
                             {"email", b["email"]},
                             {"phone", b["phone"]},
                             {"picture", b["picture"]},
                             {"user_id", b["user_id"]}});
    }
    j["downlines"] = downlines;
    // Kept for ordering by date, like the back end's own column.
    j["created_at"] = stamp(created);
    return j;
}

// The result points into rows_, so do not keep it across addRegistered, which may move the rows.
// An unknown id gives null.
const Json* Directory::row(const QString& id) const {
    for (const Json& r : rows_)
        if (r.value("id", Json()) == id.toStdString()) return &r;
    return nullptr;
}

Directory::Directory(int count, QString pictureBase) : pictureBase_(std::move(pictureBase)) {
    // Uses the member, because the parameter has already been moved from.
    for (int i = 0; i < count; ++i) rows_.append(userRow(i, count, pictureBase_));
}

// Matches the search text against the names and the email, ignoring case; a blank search keeps all
// rows. The keys read here must exist in each row, so a missing value is stored as null and not
// left out.
QList<Json> Directory::query(const QString& search, const QString& orderType, const QString& orderBy) const {
    QList<Json> out;
    const QString needle = search.trimmed();
    auto textOf = [](const Json& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); };
    for (const Json& r : rows_) {
        const QString name = textOf(r["first_name"]) + u' ' + textOf(r["middle_name"]) + u' ' + textOf(r["last_name"]);
        if (needle.isEmpty() || name.contains(needle, Qt::CaseInsensitive) ||
            textOf(r["email"]).contains(needle, Qt::CaseInsensitive))
            out.append(r);
    }
    const std::string key = orderBy == u"status" ? "status" : orderBy == u"last_login" ? "last_login" : "created_at";
    // Ascending order needs an explicit column; without one the newest users come first.
    const bool ascending = orderType == u"asc" && !orderBy.isEmpty();
    // Stable, so users with equal status keep their directory order. A null last_login compares as
    // empty text and comes first when ascending, last when descending.
    std::stable_sort(out.begin(), out.end(), [&](const Json& a, const Json& b) {
        const QString x = textOf(a[key]), y = textOf(b[key]);
        return ascending ? x < y : y < x;
    });
    return out;
}

// Starts from a generated row for the next index and then clears what a fresh account does not
// have. Role 4 is "Client".
void Directory::addRegistered(const QString& email, const QString& referral) {
    const int i = int(rows_.size());
    Json j = userRow(i, i + 1, pictureBase_);
    j["email"] = email.toStdString();
    j["first_name"] = nullptr;
    j["middle_name"] = nullptr;
    j["last_name"] = nullptr;
    j["name"] = nullptr;
    j["picture"] = nullptr;
    j["last_login"] = nullptr;
    j["status"] = "Active";
    j["roles"] = Json::array({role(4, i + 1)});
    j["downlines"] = Json::array();
    j["created_at"] = stamp(QDateTime::currentDateTimeUtc());
    // Runs before the new row is appended, so a user cannot become their own upline. The id minus
    // one is the index baseKeys expects.
    for (const Json& r : rows_)
        if (r["referral"] == referral.toStdString()) j["upline"] = baseKeys(std::stoi(r["id"].get<std::string>()) - 1, pictureBase_);
    rows_.append(j);
}

Json Directory::listReply(const qb::Pairs& q, const QString& base) const {
    auto value = [&](const char* key) {
        for (const auto& p : q)
            if (p.first == QLatin1String(key)) return p.second;
        return QString();
    };
    const QList<Json> all = query(value("q_name"), value("q_order_type"), value("q_order_by"));
    // A missing, unreadable or non-positive size means 50 rows a page.
    const int perPage = qBound(1, value("q_paging").toInt() > 0 ? value("q_paging").toInt() : 50, 100000);
    const int last = qMax(1, int((all.size() + perPage - 1) / perPage));
    // A missing page reads as 0 and becomes 1; one past the end becomes the last.
    const int page = qBound(1, value("page").toInt(), last);
    QList<Json> rows;
    for (int i = (page - 1) * perPage; i < qMin(int(all.size()), page * perPage); ++i) {
        Json r = all[i];
        // Dropped only now, from the copy, because query needs it for sorting.
        r.erase("created_at");
        rows.append(r);
    }
    return {{"status", true},
            {"message", "Success"},
            {"data", crm_samples::pagedReply(rows, page, perPage, int(all.size()), base + "api/v1/access/user/index")}};
}

// The hue depends on the index alone, so a user keeps the same picture between requests.
QByteArray picturePng(int i) {
    QImage img(96, 96, QImage::Format_RGB32);
    const QColor colour = QColor::fromHsv((i * 47) % 360, 120, 210);
    img.fill(colour);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.lighter(140));
    p.drawEllipse(QRectF(28, 14, 40, 40));
    // Reaches below the 96 pixel edge, so only its upper part shows, as shoulders under the head.
    p.drawEllipse(QRectF(12, 60, 72, 64));
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

// Compares only the start of the header, so text after the role name does not matter; an empty
// header gives false.
bool readsUserList(const QByteArray& authorization) {
    return authorization.startsWith("Bearer demo-token-administrator") ||
           authorization.startsWith("Bearer demo-token-engineer-veltaro");
}

// The handlers hold references, so backend and directory must outlive their use. Users added later
// appear in the next reply.
void install(FakeBackend& backend, Directory& directory) {
    backend.onHandler("GET", "/api/v1/access/user/index", [&backend, &directory](const RecordedRequest& r) {
        if (!readsUserList(r.header("Authorization")))
            return ScriptedReply::json({{"status", false}, {"message", "This action is unauthorized."}}, 403);
        return ScriptedReply::json(directory.listReply(r.queryItems, backend.baseUrl()));
    });
    backend.onPrefix("GET", "/demo/users/picture/", [](const RecordedRequest& r) {
        const QString name = r.path.section(u'/', -1);
        bool ok = false;
        // The number is the index that baseKeys put in the picture address, not the user id. A
        // name that is not a number gives 404.
        const int i = name.chopped(name.endsWith(QLatin1String(".png")) ? 4 : 0).toInt(&ok);
        if (!ok) return ScriptedReply{.status = 404, .body = "not found", .contentType = "text/plain"};
        return ScriptedReply{.status = 200, .body = picturePng(i), .contentType = "image/png"};
    });
}

}  // namespace users_sample
