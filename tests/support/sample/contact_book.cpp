/*
 * Builds a made-up contact book for each demo account and serves it in two ways: as ready JSON
 * replies read from one fixed sample state, and as request handlers on a FakeBackend that work on
 * a live, changeable state. Both ways share State, which holds the user list and makes an
 * account's Book from it the first time it is asked for. A live request passes the token check,
 * then State::prepare(), then the lookup of the caller's book, and only then reaches its handler.
 * Seeded values are computed from a person's position, so the same tables give the same contacts
 * again.
 */
#include "sample/contact_book.h"

#include "fake_backend.h"
#include "sample/bid_project_sample.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include <memory>

using qb::Json;

namespace sample {

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// A missing key, a null and a value that is not a string all come back as an empty string. An id
// sent as a JSON number therefore matches no row, and a user's `country_id`, the number 62, would
// read as empty.
QString text(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The demo accounts of the login demo, with the user ids of the home demo's profiles.
struct Account {
    // Serves two purposes: it is the part of the token after "demo-token-", and the key of the
    // account's book in State::books. It has to be unique.
    const char* slug;
    // Must be a decimal number in text form, because everyUser() also turns it into the seed for
    // the account's made-up details.
    const char* id;
    const char* first;
    const char* last;
};

// The first row has a special role: accountOf() falls back to it, and the sample replies read its
// book. The id "1" must stay in the table too, since found() looks it up as the upline of the
// other users.
const Account kAccounts[] = {
    {"administrator", "1", "Rina", "Hartono"},   {"finance", "2", "Budi", "Santoso"},
    {"sales", "3", "Sari", "Wulandari"},         {"sales-veltaro", "4", "Agus", "Pratama"},
    {"engineer-veltaro", "5", "Dewi", "Lestari"}, {"client", "6", "PT Surya", "Abadi"},
};

// People of the books beyond the five the bid and project samples already know. A null name
// part is left out of the record; a few people carry no names at all.
struct Person {
    const char* first;
    const char* middle;
    const char* last;
    const char* city;
    const char* gender;
};

// Position matters here: row n becomes user "u-(16 + n)", and phone, birthday, street and picture
// follow from the same number. Inserting a row in the middle shifts all of these for the rows
// after it, so Andi is "u-16" and the first nameless person, at position 12, is "u-28".
const Person kPeople[] = {
    {"Andi", nullptr, "Saputra", "Jakarta", "Male"},      {"Ayu", "Putri", "Lestari", "Yogyakarta", "Female"},
    {"Bambang", nullptr, "Sutrisno", "Solo", "Male"},     {"Citra", nullptr, "Kirana", "Bogor", "Female"},
    {"Dedi", "Kurnia", "Setiawan", "Bekasi", "Male"},     {"Eka", nullptr, nullptr, "Malang", "Female"},
    {"Fajar", nullptr, "Nugroho", "Cirebon", "Male"},     {"Gita", "Ayu", "Permata", "Depok", "Female"},
    {"Hadi", nullptr, "Prasetyo", "Tangerang", "Male"},   {"Indah", nullptr, "Sari", "Makassar", "Female"},
    {"Joko", "Widodo", "Susilo", "Magelang", "Male"},     {"Kartika", nullptr, "Dewi", "Balikpapan", "Female"},
    {nullptr, nullptr, nullptr, "Padang", "Male"},        {"Lina", nullptr, "Marlina", "Pekanbaru", "Female"},
    {"Made", "Wira", "Adnyana", "Denpasar", "Male"},      {"Nur", nullptr, "Aini", "Pontianak", "Female"},
    {"Oka", nullptr, nullptr, "Singaraja", "Male"},       {"Putu", "Ayu", "Suartini", "Gianyar", "Female"},
    {"Rahmat", nullptr, "Hidayat", "Banjarmasin", "Male"}, {"Ratna", "Sari", "Dewi", "Palembang", "Female"},
    {"Slamet", nullptr, "Riyadi", "Purwokerto", "Male"},  {"Tuti", nullptr, "Handayani", "Tegal", "Female"},
    {"Usman", nullptr, "Harun", "Aceh", "Male"},          {"Vina", "Melati", "Anggraini", "Manado", "Female"},
    {nullptr, nullptr, nullptr, "Kupang", "Female"},      {"Wahyu", nullptr, "Kurniawan", "Jember", "Male"},
    {"Yanti", nullptr, "Susanti", "Kediri", "Female"},    {"Yusuf", "Adi", "Pratama", "Mataram", "Male"},
    {"Zainal", nullptr, "Abidin", "Jambi", "Male"},       {"Dian", nullptr, "Puspita", "Sukabumi", "Female"},
    {"Eko", "Budi", "Santosa", "Madiun", "Male"},         {"Fitri", nullptr, nullptr, "Batam", "Female"},
    {"Gilang", nullptr, "Ramadhan", "Tasikmalaya", "Male"}, {"Hesti", "Nur", "Wahyuni", "Klaten", "Female"},
    {"Irfan", nullptr, "Maulana", "Serang", "Male"},
};

// Users the look-up finds that are in no book: the one the demo's "Add Contact" notification
// names, and two more.
struct Outsider {
    const char* id;
    const char* first;
    const char* last;
    const char* email;
};

// These come last in everyUser(), beyond the range makeBook() reads, which is what keeps them out
// of the seeded books. Their ids must be numeric, as seed and phone number are computed from them.
const Outsider kOutsiders[] = {
    {"88", "Agus", "Pratama", kAddBackEmail},
    {"89", "Maya", "Kusuma", "maya.kusuma@demo.quorbit.test"},
    {"90", "Hendra", "Gunawan", "hendra.gunawan@demo.quorbit.test"},
};

const char* const kStreets[] = {"Jl. Sudirman No. 45", "Jl. Gatot Subroto Kav. 12", "Jl. Pemuda No. 8",
                                "Jl. Ahmad Yani No. 101", "Jl. Veteran No. 3", "Jl. Pahlawan No. 27"};

struct LinkType {
    const char* id;
    const char* name;
    const char* slug;
    const char* type;
    const char* page;
    const char* desc;
};

// makeBook() refers to the ids "2", "4" and "6" directly for Instagram, phone and email links, so
// renumbering the rows changes what the seeded links mean.
const LinkType kLinkTypes[] = {
    {"1", "Website", "website", "Web", "https", "//"},
    {"2", "Instagram", "instagram", "Social Media", "https", "//instagram.com/"},
    {"3", "WhatsApp", "whatsapp", "Chat", "https", "//wa.me/"},
    {"4", "Phone", "phone", "Call", "tel", ""},
    {"5", "SMS", "sms", "Message", "sms", ""},
    {"6", "Email", "email", "Mail", "mailto", ""},
};

// Spreads times over 2025 without a clock, so seeded rows are the same on each run. The day stays
// within 1 to 28 and is valid in every month. For i = 5 the month is 06, the day 1 + 35 % 28 = 08,
// the hour 13 and the minute 65 % 60 = 05, giving "2025-06-08 13:05:00".
QString stamp(int i) {
    return QStringLiteral("2025-%1-%2 %3:%4:00")
        .arg(1 + i % 12, 2, 10, QChar('0'))
        .arg(1 + (i * 7) % 28, 2, 10, QChar('0'))
        .arg(8 + i % 9, 2, 10, QChar('0'))
        .arg((i * 13) % 60, 2, 10, QChar('0'));
}

// Only rows created through the back end take the real time, in UTC and in the same layout as
// stamp(); seeded rows use stamp().
QString now() { return QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss"); }

// A null pointer must not reach the string constructor of Json, so it is turned into an explicit
// JSON null.
Json nameOrNull(const char* part) { return part ? Json(part) : Json(nullptr); }

// A user of the books' kinds: region ids as texts, the old region ids absent.
Json user(const QString& id, const char* first, const char* middle, const char* last, const QString& email,
          const QString& phone, const char* city, const char* gender, bool picture, const QString& base, int seed) {
    // Null parts are skipped before joining, so a missing middle name leaves no double space. With
    // no parts at all the list stays empty and `name` becomes null instead of an empty text.
    QStringList names;
    for (const char* p : {first, middle, last})
        if (p) names << QString::fromUtf8(p);
    // `city` must not be null, because it is appended to a std::string for the address; the name
    // parts may be. The seed picks the rest: seed 16 gives street 16 % 6 = 4 ("Jl. Veteran No.
    // 3"), birthday 1986-05-21, province "27" and city id "1373". Days are kept within 28 so that
    // QDate is valid for each month.
    return Json{{"id", str(id)},
                {"code", nullptr},
                {"name", names.isEmpty() ? Json(nullptr) : Json(str(names.join(' ')))},
                {"phone", str(phone)},
                {"email", str(email)},
                {"status", "Active"},
                {"picture", picture ? Json(str(base + "storage/contact/" + id + ".png")) : Json(nullptr)},
                {"blocked", "0"},
                {"blocked_reason", nullptr},
                {"user_id", str(id)},
                {"referral", "QB" + str(id) + "R"},
                {"country_id_old", nullptr},
                {"province", nullptr},
                {"province_id_old", nullptr},
                {"city", city},
                {"city_id_old", nullptr},
                {"district", nullptr},
                {"district_id_old", nullptr},
                {"village", nullptr},
                {"village_id_old", nullptr},
                {"address", std::string(kStreets[seed % 6]) + ", " + city},
                {"password_otp", nullptr},
                {"first_name", nameOrNull(first)},
                {"middle_name", nameOrNull(middle)},
                {"last_name", nameOrNull(last)},
                {"gender", gender},
                {"date_of_birth", str(QDate(1970 + seed % 30, 1 + seed % 12, 1 + (seed * 3) % 28).toString(Qt::ISODate))},
                {"country_id_old_2", nullptr},
                {"province_id", std::to_string(11 + seed % 60)},
                {"city_id", std::to_string(1101 + seed * 17)},
                {"district_id", nullptr},
                {"village_id", nullptr},
                {"country_id", 62}};
}

// Spaces are dropped as well, so the result can be used as part of an email address.
QString lower(const char* s) { return QString::fromUtf8(s).toLower().remove(' '); }

Json linkType(const LinkType& t, const QString& base) {
    return Json{{"id", t.id},
                {"name", t.name},
                {"icon", str(base + "storage/link/" + t.slug + ".png")},
                {"type", t.type},
                {"page", t.page},
                {"desc", t.desc},
                {"created_by", "1"},
                {"updated_by", nullptr},
                {"created_at", "2025-01-06 08:00:00"},
                {"updated_at", "2025-01-06 08:00:00"}};
}

// The pointer leads into the constant table and stays valid for the whole run. Null means the id
// is unknown, which the link handlers use to refuse a request.
const LinkType* findLinkType(const QString& id) {
    for (const auto& t : kLinkTypes)
        if (id == QLatin1String(t.id)) return &t;
    return nullptr;
}

// Filled by position in a braced list, so the order of the members matters. makeBook() gives only
// the first seven and gets the defaults for `harvest` and `notes`; the store handler gives all
// nine, so a value left out of the request is stored there as an empty text, not as the default.
struct Place {
    QString name, street, lat, lng, pic, phone, areal, harvest = QStringLiteral("0"),
        notes = QStringLiteral("With Desktops");
};

// `owner` is the account whose book holds the contact, not the contact's own user; it fills both
// `created_by` and `user_id`. A new row has `updated_at` equal to `created_at` and no
// `updated_by`.
Json address(const QString& id, const QString& contactId, const QString& owner, const Place& p, bool favorite,
             const QString& at) {
    return Json{{"id", str(id)},           {"contact_id", str(contactId)}, {"name", str(p.name)},
                {"address", str(p.street)}, {"latitude", str(p.lat)},       {"longitude", str(p.lng)},
                {"pic", str(p.pic)},       {"phone", str(p.phone)},        {"areal", str(p.areal)},
                {"harvest", str(p.harvest)}, {"favorite", favorite},       {"notes", str(p.notes)},
                {"created_by", str(owner)}, {"updated_by", nullptr},       {"created_at", str(at)},
                {"updated_at", str(at)},   {"user_id", str(owner)}};
}

// `linkId` should be an id from kLinkTypes; linkRow() looks it up later and sends a null `link`
// for one it can't find.
Json link(const QString& id, const QString& contactId, const QString& owner, const char* linkId, const QString& value,
          bool isDefault, const QString& at) {
    return Json{{"id", str(id)},           {"contact_id", str(contactId)}, {"link_id", linkId},
                {"value", str(value)},     {"default", isDefault},         {"created_by", str(owner)},
                {"updated_by", nullptr},   {"created_at", str(at)},        {"updated_at", str(at)},
                {"user_id", str(owner)}};
}

struct Entry {
    // A null row marks "no such contact" in sampleEntry(), so a real entry must have its row set.
    Json row;  // the contact without its links and addresses
    QList<Json> addresses;
    QList<Json> links;
};

struct Book {
    // Points into kAccounts, which outlives the books. newId() and the store handlers read it
    // without a check, so makeBook() sets it first.
    const Account* owner = nullptr;
    QList<Entry> entries;
    // Contacts, addresses and links share this counter and it never goes back, so the id of a
    // deleted row isn't given out again.
    int next = 1;  // for new ids

    // For account "1" the first contact added gets "ct-1-n1", and an address added next gets
    // "ad-1-n2". The "n" part keeps new ids apart from the seeded ones such as "ct-u-16".
    QString newId(const char* prefix) { return QStringLiteral("%1-%2-n%3").arg(prefix, owner->id).arg(next++); }
};

// Every user the look-up can find: the book people, the demo accounts and the outsiders.
QList<Json> everyUser(const QString& base) {
    QList<Json> users;
    // The reply is kept in a local because the loop walks a part of it; looping over a part of a
    // temporary would leave the rows dangling.
    const Json known = contactList();
    for (const auto& row : known["data"]["data"]) users << row["user"];
    // The order of the list is a contract with makeBook(), which takes the first kBookSize users:
    // the rows of contactList() come first and must number five, then kPeople, then the accounts
    // and outsiders. With a row too few, an account would slip into every book.
    int seed = 16;
    for (const auto& p : kPeople) {
        const QString id = QStringLiteral("u-%1").arg(seed);
        const QString email = p.first ? lower(p.first) + "." + (p.last ? lower(p.last) : QStringLiteral("mail")) +
                                            "@example.co.id"
                                      : QStringLiteral("pelanggan%1@example.co.id").arg(seed);
        // The phone number ends in six digits, padded with zeros: seed 16 gives 16 * 7919 = 126704
        // and so "08137126704". People with an even seed get a picture.
        users << user(id, p.first, p.middle, p.last, email, QStringLiteral("08137%1").arg(seed * 7919 % 1000000, 6, 10, QChar('0')),
                      p.city, p.gender, seed % 2 == 0, base, seed);
        ++seed;
    }
    for (const auto& a : kAccounts)
        users << user(a.id, a.first, nullptr, a.last, QString::fromUtf8(a.slug) + "@demo.quorbit.test",
                      QStringLiteral("0812345678") + a.id, "Bandung", "Female", true, base, QByteArray(a.id).toInt());
    for (const auto& o : kOutsiders)
        users << user(o.id, o.first, nullptr, o.last, QString::fromUtf8(o.email),
                      QStringLiteral("0856%1").arg(QByteArray(o.id).toInt() * 104729), "Jakarta", "Male", false, base,
                      QByteArray(o.id).toInt());
    return users;
}

// The forty people of every book: the five the bid and project samples know, then the others.
constexpr int kBookSize = 5 + int(std::size(kPeople));
// Adding or removing a row of kPeople stops the build here, as a reminder that the size of the
// books is a fixed figure.
static_assert(kBookSize == 40);

// `users` must hold at least kBookSize rows in the order of everyUser(). Each user is copied into
// the contact's row, so a book doesn't depend on the list afterwards. Contact ids come from the
// user alone, so the same seeded ids appear in the book of each account and mean something only
// within one book.
Book makeBook(const Account& owner, const QList<Json>& users) {
    Book book;
    book.owner = &owner;
    const QString ownerId = QString::fromUtf8(owner.id);
    for (int i = 0; i < kBookSize; ++i) {
        const Json& u = users[i];
        const QString userId = text(u, "id");
        const QString contactId = "ct-" + userId;
        Entry e;
        // Type and relation run on different cycles, 4 and 3, so that all four combinations occur:
        // i = 7 is an "Entity" of the "Ministry", i = 3 an "Entity" of an "Associate".
        e.row = Json{{"id", str(contactId)},
                     {"user_id", str(userId)},
                     {"type", i % 4 == 3 ? "Entity" : "Personal"},
                     {"relation", i % 3 == 1 ? "Ministry" : "Associate"},
                     {"created_by", str(ownerId)},
                     {"updated_by", nullptr},
                     {"created_at", str(stamp(i))},
                     {"updated_at", str(stamp(i))},
                     {"user_contact_id", str(ownerId)},
                     {"user", u}};
        // The first five keep the addresses the other samples give them, so both agree. Of the
        // rest, each third contact has one address and each sixth has two; the others have none,
        // which covers the empty case.
        if (i < 5) {
            const Json known = contactAddresses(contactId);
            for (const auto& a : known["data"]["data"]) e.addresses << a;
        } else if (i % 3 == 0) {
            const QString city = text(u, "city");
            // For i = 6, user "u-17" in Yogyakarta, the latitude is "-6.1222" and the longitude
            // "112.2318". The offsets 1000 and 2000 keep the part after the point at four digits
            // for the whole book, so no padding is needed.
            e.addresses << address("ad1-" + contactId, contactId, ownerId,
                                   {"Rumah", QString(kStreets[i % 6]) + ", " + city,
                                    QStringLiteral("-%1.%2").arg(6 + i % 3).arg(1000 + i * 37),
                                    QStringLiteral("%1.%2").arg(106 + i % 9).arg(2000 + i * 53), "Ibu Sri",
                                    text(u, "phone"), "450"},
                                   true, stamp(i));
            if (i % 2 == 0)
                e.addresses << address("ad2-" + contactId, contactId, ownerId,
                                       {"Kantor", "Kawasan Industri Jababeka Blok C" + QString::number(i), "-6.2884",
                                        "107.1530", "Pak Dimas", "0218934" + QString::number(100 + i), "2500"},
                                       false, stamp(i + 1));
        }
        // Even positions get a phone link, the default, and an email link; each fourth also gets
        // an Instagram link named after the part of the email before the "@". At i = 8 that is
        // "citra.kirana". Odd positions have no links.
        if (i % 2 == 0) {
            e.links << link("lk1-" + contactId, contactId, ownerId, "4", text(u, "phone"), true, stamp(i));
            e.links << link("lk2-" + contactId, contactId, ownerId, "6", text(u, "email"), false, stamp(i));
            if (i % 4 == 0)
                e.links << link("lk3-" + contactId, contactId, ownerId, "2", text(u, "email").section('@', 0, 0), false, stamp(i));
        }
        book.entries << e;
    }
    return book;
}

// Up to n + 15 rows of a list, with the paging figures of the whole list.
Json paged(const QList<Json>& all, int n, const QString& base, const char* path) {
    // A negative n counts as 0, so a page holds at least 15 rows. The result is always the start
    // of the list.
    const qint64 perPage = qMax(0, n) + 15;
    Json rows = Json::array();
    for (qsizetype i = 0; i < all.size() && i < perPage; ++i) rows.push_back(all[i]);
    Json p = page(rows, base + path);
    const qint64 total = all.size();
    // page() is given just the rows that were cut out, so these figures are set afterwards from
    // the whole list. Rounding up, 40 contacts at 15 a page give (40 + 14) / 15 = 3 pages; an
    // empty list still reports one page.
    p["meta"]["per_page"] = perPage;
    p["meta"]["last_page"] = qMax<qint64>(1, (total + perPage - 1) / perPage);
    p["meta"]["total"] = total;
    return ok(std::move(p));
}

Json linkTypes(const QString& base) {
    QList<Json> all;
    for (const auto& t : kLinkTypes) all << linkType(t, base);
    // 100 + 15 rows a page is far more than the table holds, so the link types fit on one page.
    return paged(all, 100, base, "api/v1/link/index");
}

struct State {
    // Must stay declared before `users`: members are initialised in the order of declaration, and
    // the first constructor builds the users from this member.
    QString base;
    QList<Json> users;
    QHash<QString, Book> books;

    explicit State(QString b) : base(std::move(b)), users(everyUser(base)) {}
    // A back end's state: its address is known only once it listens, so the users with their
    // picture addresses are made at the first request.
    explicit State(const FakeBackend* b) : backend(b) {}
    // Null for the fixed sample state, whose users are made in the constructor; prepare() then has
    // nothing to do.
    const FakeBackend* backend = nullptr;
    // Has to run before book(), since makeBook() reads `users` by index. The empty list serves as
    // the "not yet made" mark, so later requests return at once and keep the first address.
    void prepare() {
        if (!backend || !users.isEmpty()) return;
        base = backend->baseUrl();
        users = everyUser(base);
    }

    // Books are made on demand, so changes by one account don't show in another's. The reference
    // points into the hash, and inserting another book may move it; take it anew for each request
    // and don't hold it across a call for another account.
    Book& book(const Account& a) {
        auto it = books.find(a.slug);
        if (it == books.end()) it = books.insert(a.slug, makeBook(a, users));
        return *it;
    }

    // The pointer is valid only until entries are added to or removed from the book.
    Entry* entry(Book& b, const QString& contactId) {
        for (auto& e : b.entries)
            if (text(e.row, "id") == contactId) return &e;
        return nullptr;
    }

    // The entry and the index of the row of `key` ("addresses" or "links") with that id.
    std::pair<Entry*, qsizetype> owning(Book& b, QList<Json> Entry::*rows, const QString& id) {
        for (auto& e : b.entries)
            for (qsizetype i = 0; i < (e.*rows).size(); ++i)
                if (text((e.*rows)[i], "id") == id) return {&e, i};
        return {nullptr, -1};
    }

    const Json* findUser(const QString& id) const {
        for (const auto& u : users)
            if (text(u, "id") == id) return &u;
        return nullptr;
    }

    // Works on a copy, so the stored row stays without links and addresses. Both keys are set even
    // when there is nothing in them, so a client gets an empty array and not a missing key.
    Json listRow(const Entry& e) const {
        Json row = e.row;
        row["links"] = Json::array();
        for (const auto& l : e.links) row["links"].push_back(l);
        row["addresses"] = Json::array();
        for (const auto& a : e.addresses) row["addresses"].push_back(a);
        return row;
    }

    // The link type is added when the row is sent and isn't stored, so changing `link_id` is
    // enough to change the type a client sees.
    Json linkRow(const Json& l) const {
        Json row = l;
        const LinkType* t = findLinkType(text(l, "link_id"));
        row["link"] = t ? linkType(*t, base) : Json(nullptr);
        return row;
    }

    // The whole address must match, apart from upper and lower case; a part of it finds nothing.
    // No match gives an ordinary empty page, not an error.
    Json found(const QString& email) const {
        QList<Json> rows;
        for (const auto& u : users) {
            if (text(u, "email").compare(email, Qt::CaseInsensitive) != 0) continue;
            // The additions go onto a copy. The users in the list stay plain, so the upline put in
            // below carries no roles or upline of its own.
            Json r = u;
            const bool account = text(u, "email").endsWith(QLatin1String("@demo.quorbit.test"));
            r["roles"] = Json::array({{{"id", account ? "2" : "7"},
                                       {"name", account ? "Sales" : "Client"},
                                       {"status", "Active"},
                                       {"desc", nullptr},
                                       {"created_by", "1"},
                                       {"updated_by", "1"},
                                       {"created_at", "2024-11-01 08:00:00"},
                                       {"updated_at", "2024-11-01 08:00:00"},
                                       {"group_id", "1"},
                                       {"pivot", {{"user_id", u["id"]}, {"role_id", account ? "2" : "7"}}},
                                       {"roles", Json::array()}}});
            // User "1" heads the tree and has no upline; everyone else gets a copy of that user.
            // The pointer is used without a check, which relies on kAccounts containing the id
            // "1".
            r["upline"] = text(u, "id") == u"1" ? Json(nullptr) : *findUser(QStringLiteral("1"));
            r["downlines"] = Json::array();
            rows << r;
        }
        return paged(rows, 100, base, "api/v1/access/user/find");
    }
};

// "Bearer demo-token-finance" selects the finance account. The rest of the token is compared as a
// whole, so "sales-veltaro" is not taken for "sales". A token of another form gets the first
// account, the administrator.
const Account& accountOf(const RecordedRequest& r) {
    const QByteArray token = r.header("Authorization").mid(int(qstrlen("Bearer ")));
    const QByteArray prefix = "demo-token-";
    if (token.startsWith(prefix))
        for (const auto& a : kAccounts)
            if (token.mid(prefix.size()) == a.slug) return a;
    return kAccounts[0];
}

// A client that pastes an unset token into the header sends the word "null"; that counts as signed
// out, just like an empty token.
bool signedIn(const RecordedRequest& r) {
    const QByteArray token = r.header("Authorization").mid(int(qstrlen("Bearer ")));
    return !token.isEmpty() && token != "null";
}

// The id in the path segment `index` (after the leading "/").
QString segment(const RecordedRequest& r, int index) {
    // The leading slash makes an empty first piece, hence the + 1: in
    // "/api/v1/contact/ct-u-11/show" index 3 is "ct-u-11". Decoding comes after the split, so an
    // encoded slash inside an id doesn't make another segment. An index past the end gives an
    // empty string.
    return QUrl::fromPercentEncoding(r.path.split('/').value(index + 1).toUtf8());
}

ScriptedReply contactDone(const char* message) { return ScriptedReply::json(Json{{"status", true}, {"message", message}}); }
ScriptedReply notFound() { return ScriptedReply::json(Json{{"status", false}, {"message", "Data not found"}}, 404); }

// Also gives an empty string when the body is not a JSON object, so handlers treat a malformed
// request like one with the field left out.
QString jsonText(const RecordedRequest& r, const char* key) { return r.json.is_object() ? text(r.json, key) : QString(); }

// Draws a plain head and shoulders in near-white on a coloured disc, or on a rounded square for
// icons. The seed sets only the hue: 100 gives (100 * 47) % 360 = 20. It must not be negative, as
// the hue would then be out of range.
QByteArray png(int seed, bool round) {
    QImage img(96, 96, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((seed * 47) % 360, 140, 210));
    if (round) p.drawEllipse(QRectF(0, 0, 96, 96));
    else p.drawRoundedRect(QRectF(4, 4, 88, 88), 20, 20);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QRectF(32, 18, 32, 32));
    // The shoulders reach down to y = 108, past the 96 pixel edge, so the picture cuts them off.
    p.drawEllipse(QRectF(18, 56, 60, 52));
    // Painting has to be finished before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    img.save(&out, "PNG");
    return bytes;
}

// Made on first use and kept for the whole run, apart from the states of the back ends, so
// requests to a back end don't alter the sample replies.
State& sampleState() {
    static State s{QString::fromLatin1(kSampleBase)};
    return s;
}

// The sample replies read the administrator's book as first served; nothing writes to it.
const Entry& sampleEntry(const QString& contactId) {
    // Static so that a reference to it can be returned. An unknown contact then reads as an entry
    // with a null row and empty lists.
    static const Entry none;
    const Entry* e = sampleState().entry(sampleState().book(kAccounts[0]), contactId);
    return e ? *e : none;
}

}  // namespace

qb::Json contactBook(int rows) {
    State& s = sampleState();
    QList<Json> all;
    for (const auto& e : s.book(kAccounts[0]).entries) all << s.listRow(e);
    return paged(all, rows, s.base, "api/v1/contact/index");
}

qb::Json contactDetail(const QString& contactId) {
    const Entry& e = sampleEntry(contactId);
    if (e.row.is_null()) return Json{{"status", false}, {"message", "Data not found"}};
    return ok(sampleState().listRow(e));
}

qb::Json contactLinks(const QString& contactId, int rows) {
    // An unknown contact gives an empty page, as the matching handler does; only contactDetail()
    // reports "Data not found".
    QList<Json> all;
    for (const auto& l : sampleEntry(contactId).links) all << sampleState().linkRow(l);
    return paged(all, rows, sampleState().base, "api/v1/contact/link/index");
}

qb::Json contactLinkTypes() { return linkTypes(QString::fromLatin1(kSampleBase)); }

qb::Json usersFound(const QString& email) { return sampleState().found(email); }

// Only builds the reply; nothing is added to the sample book. The fixed times make it comparable
// between runs, and its id is of the seeded form "ct-" plus the user id, while the live handler
// hands out ids from newId().
qb::Json contactStored(const QString& userId, const QString& type, const QString& relation) {
    return ok(Json{{"user_id", str(userId)},    {"type", str(type)},          {"relation", str(relation)},
                   {"user_contact_id", "1"},    {"created_by", "1"},          {"id", str("ct-" + userId)},
                   {"updated_at", "2026-02-10T03:15:00.000000Z"}, {"created_at", "2026-02-10T03:15:00.000000Z"}},
              "Contact stored");
}

qb::Json contactLinkStored(const QString& contactId, const QString& linkId, const QString& value) {
    // "lk-1-n1" is what newId() gives as the first new id in the book of account "1".
    return ok(Json{{"contact_id", str(contactId)}, {"link_id", str(linkId)}, {"value", str(value)},
                   {"default", false}, {"user_id", "1"}, {"created_by", "1"}, {"id", "lk-1-n1"},
                   {"updated_at", "2026-02-10T03:20:00.000000Z"}, {"created_at", "2026-02-10T03:20:00.000000Z"}},
              "Link stored");
}

// The numbering of kPeople starts at "u-16", so this contact has to come from contactList(), and
// its addresses from contactAddresses(). It has links only if its place among those first five is
// an even one, counted from 0.
QString contactWithAddressesAndLinks() { return QStringLiteral("ct-u-11"); }
// Taking value(0) instead of the first element makes an empty list or an unknown contact yield an
// empty id.
QString addressOf(const QString& contactId) { return text(sampleEntry(contactId).addresses.value(0), "id"); }
QString linkOf(const QString& contactId) { return text(sampleEntry(contactId).links.value(0), "id"); }

void installContactBook(FakeBackend& backend) {
    // Shared by all handlers registered through `on`, so a change made by one request is seen by
    // the next. Each handler holds a reference to it, so it lives as long as they do.
    auto state = std::make_shared<State>(&backend);
    // Every handler: refused without a token, else the caller's book.
    auto on = [&backend, state](const char* method, const char* shape,
                                std::function<ScriptedReply(State&, Book&, const RecordedRequest&)> f) {
        backend.onShape(QString::fromLatin1(method), QString::fromLatin1(shape), [state, f](const RecordedRequest& r) {
            // Refused before prepare() and book(), so a request without a token creates no book.
            if (!signedIn(r)) return ScriptedReply::json(Json{{"message", "Unauthenticated."}}, 401);
            state->prepare();
            return f(*state, state->book(accountOf(r)), r);
        });
    };
    // A missing or unreadable number becomes 0, which paged() turns into the basic 15 rows.
    const auto paging = [](const RecordedRequest& r) { return r.queryValue("q_paging").toInt(); };

    on("GET", "/api/v1/contact/index", [paging](State& s, Book& b, const RecordedRequest& r) {
        QList<Json> all;
        for (const auto& e : b.entries) all << s.listRow(e);
        return ScriptedReply::json(paged(all, paging(r), s.base, "api/v1/contact/index"));
    });
    on("GET", "/api/v1/contact/*/show", [](State& s, Book& b, const RecordedRequest& r) {
        const Entry* e = s.entry(b, segment(r, 3));
        return e ? ScriptedReply::json(ok(s.listRow(*e))) : notFound();
    });
    on("POST", "/api/v1/access/user/find", [](State& s, Book&, const RecordedRequest& r) {
        return ScriptedReply::json(s.found(r.formValue("email")));
    });
    on("POST", "/api/v1/contact/store", [](State& s, Book& b, const RecordedRequest& r) {
        const QString userId = r.formValue("user_id");
        // An account can't be its own contact. This and the duplicate test below come before
        // newId(), so a refused request uses up no id.
        if (userId.isEmpty() || userId == QLatin1String(b.owner->id))
            return ScriptedReply::json(Json{{"status", false}, {"message", "The selected user id is invalid."}}, 422);
        for (const auto& e : b.entries)
            if (text(e.row, "user_id") == userId)
                return ScriptedReply::json(Json{{"status", false}, {"message", "This contact has already been registered."}}, 400);
        // A user registered elsewhere (the sign-in demo) is known here by its id and the alias.
        Json u = s.findUser(userId) ? *s.findUser(userId)
                                    : Json{{"id", str(userId)}, {"name", str(r.formValue("alias"))}, {"user_id", str(userId)}};
        const QString id = b.newId("ct");
        Entry e;
        e.row = Json{{"id", str(id)},          {"user_id", str(userId)}, {"type", str(r.formValue("type"))},
                     {"relation", str(r.formValue("relation"))}, {"created_by", b.owner->id}, {"updated_by", nullptr},
                     {"created_at", str(now())}, {"updated_at", str(now())}, {"user_contact_id", b.owner->id},
                     {"user", u}};
        // New contacts go to the front and thus show on the first page, even when the book is
        // longer than a page.
        b.entries.prepend(e);
        return ScriptedReply::json(ok(Json{{"user_id", str(userId)},   {"type", e.row["type"]},
                                           {"relation", e.row["relation"]}, {"user_contact_id", b.owner->id},
                                           {"created_by", b.owner->id}, {"id", str(id)},
                                           {"updated_at", e.row["updated_at"]}, {"created_at", e.row["created_at"]}},
                                      "Contact stored"));
    });
    on("PUT", "/api/v1/contact/*/update", [](State& s, Book& b, const RecordedRequest& r) {
        Entry* e = s.entry(b, segment(r, 3));
        if (!e) return notFound();
        // Both fields are overwritten on each update, so a request has to send the pair even if
        // only one of them changes.
        e->row["type"] = str(r.formValue("type"));
        e->row["relation"] = str(r.formValue("relation"));
        return contactDone("Contact updated");
    });
    on("DELETE", "/api/v1/contact/*/delete", [](State&, Book& b, const RecordedRequest& r) {
        const QString id = segment(r, 3);
        // The addresses and links are part of the entry and go with it. removeIf() returns the
        // number removed, so 0 means the id was not in this book.
        const auto removed = b.entries.removeIf([&](const Entry& e) { return text(e.row, "id") == id; });
        return removed ? contactDone("Contact deleted") : notFound();
    });

    on("GET", "/api/v1/contact/address/index/*", [paging](State& s, Book& b, const RecordedRequest& r) {
        const Entry* e = s.entry(b, segment(r, 5));
        // An unknown contact gets an empty page with a total of 0, not a 404.
        return ScriptedReply::json(paged(e ? e->addresses : QList<Json>{}, paging(r), s.base, "api/v1/contact/address/index"));
    });
    on("POST", "/api/v1/contact/address/store", [](State& s, Book& b, const RecordedRequest& r) {
        Entry* e = s.entry(b, jsonText(r, "contact_id"));
        if (!e) return ScriptedReply::json(Json{{"status", false}, {"message", "The selected contact id is invalid."}}, 422);
        const auto v = [&r](const char* key) { return jsonText(r, key); };
        // A contact's first address becomes its default.
        e->addresses << address(b.newId("ad"), text(e->row, "id"), b.owner->id,
                                {v("name"), v("address"), v("latitude"), v("longitude"), v("pic"), v("phone"), v("areal"),
                                 v("harvest"), v("notes")},
                                e->addresses.isEmpty(), now());
        return contactDone("Address stored");
    });
    on("PUT", "/api/v1/contact/address/*/update", [](State& s, Book& b, const RecordedRequest& r) {
        auto [e, i] = s.owning(b, &Entry::addresses, segment(r, 4));
        if (!e) return notFound();
        Json& a = e->addresses[i];
        // Only these nine keys are taken, so a request can't change the id, the contact or the
        // favorite flag. Keys that are absent keep their old value, which allows partial updates.
        for (const char* key : {"name", "address", "latitude", "longitude", "pic", "phone", "areal", "harvest", "notes"})
            if (r.json.is_object() && r.json.contains(key)) a[key] = r.json[key];
        a["updated_by"] = b.owner->id;
        return contactDone("Address updated");
    });
    on("PUT", "/api/v1/contact/address/*/favorite", [](State& s, Book& b, const RecordedRequest& r) {
        auto [e, i] = s.owning(b, &Entry::addresses, segment(r, 4));
        if (!e) return notFound();
        // Rewrites the flag on each address, so exactly one stays set: with three addresses and i
        // = 1 the flags become false, true, false.
        for (qsizetype k = 0; k < e->addresses.size(); ++k) e->addresses[k]["favorite"] = k == i;
        return contactDone("Default address set");
    });
    on("DELETE", "/api/v1/contact/address/*/delete", [](State& s, Book& b, const RecordedRequest& r) {
        auto [e, i] = s.owning(b, &Entry::addresses, segment(r, 4));
        if (!e) return notFound();
        e->addresses.removeAt(i);
        return contactDone("Address deleted");
    });

    on("GET", "/api/v1/contact/link/index/*", [paging](State& s, Book& b, const RecordedRequest& r) {
        const Entry* e = s.entry(b, segment(r, 5));
        QList<Json> rows;
        if (e)
            for (const auto& l : e->links) rows << s.linkRow(l);
        return ScriptedReply::json(paged(rows, paging(r), s.base, "api/v1/contact/link/index"));
    });
    on("POST", "/api/v1/contact/link/store", [](State& s, Book& b, const RecordedRequest& r) {
        Entry* e = s.entry(b, jsonText(r, "contact_id"));
        const QString type = jsonText(r, "link_id");
        // Both are tested before the row is built, because the lines below use the entry and the
        // link type without a further check.
        if (!e || !findLinkType(type))
            return ScriptedReply::json(Json{{"status", false}, {"message", "The selected link id is invalid."}}, 422);
        // A contact's first link becomes its default.
        const Json l = link(b.newId("lk"), text(e->row, "id"), b.owner->id, findLinkType(type)->id,
                            jsonText(r, "value"), e->links.isEmpty(), now());
        e->links << l;
        return ScriptedReply::json(ok(Json{{"contact_id", l["contact_id"]}, {"link_id", l["link_id"]}, {"value", l["value"]},
                                           {"default", l["default"]}, {"user_id", b.owner->id}, {"created_by", b.owner->id},
                                           {"id", l["id"]}, {"updated_at", l["updated_at"]}, {"created_at", l["created_at"]}},
                                      "Link stored"));
    });
    on("PUT", "/api/v1/contact/link/*/update", [](State& s, Book& b, const RecordedRequest& r) {
        auto [e, i] = s.owning(b, &Entry::links, segment(r, 4));
        // An unknown link type gets the same 404 as an unknown link, and nothing has been changed
        // by then.
        if (!e || !findLinkType(jsonText(r, "link_id"))) return notFound();
        e->links[i]["link_id"] = str(jsonText(r, "link_id"));
        e->links[i]["value"] = str(jsonText(r, "value"));
        return contactDone("Link updated");
    });
    on("PUT", "/api/v1/contact/link/*/default", [](State& s, Book& b, const RecordedRequest& r) {
        auto [e, i] = s.owning(b, &Entry::links, segment(r, 4));
        if (!e) return notFound();
        // Clears the old default in the same pass that sets the new one, so a contact doesn't end
        // up with two.
        for (qsizetype k = 0; k < e->links.size(); ++k) e->links[k]["default"] = k == i;
        return contactDone("Default link set");
    });
    on("DELETE", "/api/v1/contact/link/*/delete", [](State& s, Book& b, const RecordedRequest& r) {
        auto [e, i] = s.owning(b, &Entry::links, segment(r, 4));
        if (!e) return notFound();
        e->links.removeAt(i);
        return contactDone("Link deleted");
    });
    on("GET", "/api/v1/link/index", [](State& s, Book&, const RecordedRequest&) { return ScriptedReply::json(linkTypes(s.base)); });

    // Pictures of the people and icons of the link types.
    backend.onShape("GET", "/storage/contact/*", [](const RecordedRequest& r) {
        ScriptedReply img;
        // The remainder is taken before the cast to int, so the seed is never negative. The hash
        // comes from the path, so a person keeps the same colour from one request to the next.
        img.body = png(int(qHash(r.path) % 360), true);
        img.contentType = "image/png";
        return img;
    });
    backend.onShape("GET", "/storage/link/*", [](const RecordedRequest& r) {
        ScriptedReply img;
        // `false` selects the rounded square, which tells link icons apart from people.
        img.body = png(int(qHash(r.path) % 360), false);
        img.contentType = "image/png";
        return img;
    });
}

}  // namespace sample
