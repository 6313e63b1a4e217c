/*
 * Checks that eight contact replies survive being read into their records and written back as
 * JSON. A reply is known by its number, which has to mean the same thing in sampleOf, which builds
 * the JSON, in roundTrip, which picks the record type, and in the data tables. The tests take a
 * fresh sample, often change one value at a JSON pointer, and then look either at the JSON that
 * comes back or at the typed record. A reply that does not read comes back as JSON null, and the
 * tests lean on that to tell refusal from success. No state is shared between tests beyond the
 * constant key lists.
 */
#include "datalayers/models/contact/add_contact_response.h"
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/contact_check_email_response.h"
#include "datalayers/models/contact/contact_link_add_response.h"
#include "datalayers/models/contact/contact_link_response.h"
#include "datalayers/models/contact/contact_link_type_response.h"
#include "datalayers/models/contact/detail_contact_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "expect_subset.h"
#include "sample/bid_project_sample.h"
#include "sample/contact_book.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;

namespace {

// The eight replies, by number: 0 book, 1 addresses, 2 detail, 3 look-up, 4 stored contact,
// 5 links, 6 stored link, 7 link types.
Json sampleOf(int reply) {
    // Replies 1, 2, 5 and 6 are built around this one contact; the others ignore it.
    const QString ct = sample::contactWithAddressesAndLinks();
    switch (reply) {
    case 0: return sample::contactBook();
    case 1: return sample::contactAddresses(ct);
    case 2: return sample::contactDetail(ct);
    case 3: return sample::usersFound("finance@demo.quorbit.test");
    case 4: return sample::contactStored("u-21", "Personal", "Ministry");
    case 5: return sample::contactLinks(ct);
    case 6: return sample::contactLinkStored(ct, "4", "081234567801");
    // Number 7, and any number without a case, ends here. roundTrip has the same default, so a new
    // reply needs a case in both switches or it is silently tested as link types.
    default: return sample::contactLinkTypes();
    }
}

// The reply read back and written again; null when it does not read.
Json roundTrip(int reply, const Json& j) {
    // Generic because the eight calls pass eight different record types. An empty result becomes
    // JSON null, so callers can tell failure with is_null() or is_object() without knowing the
    // type.
    auto back = [](const auto& r) { return r ? qb::toJson(*r) : Json(nullptr); };
    switch (reply) {
    case 0: return back(qb::fromJson<contact::ListContactResponse>(j));
    case 1: return back(qb::fromJson<contact::ContactAddressResponse>(j));
    case 2: return back(qb::fromJson<contact::DetailContactResponse>(j));
    case 3: return back(qb::fromJson<contact::ContactCheckEmailResponse>(j));
    case 4: return back(qb::fromJson<contact::AddContactResponse>(j));
    case 5: return back(qb::fromJson<contact::ContactLinkResponse>(j));
    case 6: return back(qb::fromJson<contact::ContactLinkAddResponse>(j));
    default: return back(qb::fromJson<contact::ContactLinkTypeResponse>(j));
    }
}

// Gives the keys in iteration order, so comparing the list checks names, completeness and order at
// once. This relies on Json keeping insertion order: a sorting object type would put "data" before
// "message" and break the comparisons below. A null value gives an empty list, while a non-empty
// array makes key() throw.
QStringList keysOf(const Json& o) {
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys << QString::fromStdString(it.key());
    return keys;
}

// Written for the user of a book row, the user of a detail, a found user and an upline. The
// records behind them accept different kinds for some of these keys, as strictKinds_data shows,
// but the names and the order are the same.
const QStringList kUserKeys{"id", "code", "name", "phone", "email", "status", "picture", "blocked", "blocked_reason",
                            "user_id", "referral", "country_id_old", "province", "province_id_old", "city",
                            "city_id_old", "district", "district_id_old", "village", "village_id_old", "address",
                            "first_name", "middle_name", "last_name", "gender", "date_of_birth", "country_id_old_2",
                            "province_id", "city_id", "district_id", "village_id", "country_id"};
// One order for the addresses inside a book row, inside a detail and in the address reply.
const QStringList kAddressKeys{"id", "contact_id", "name", "address", "latitude", "longitude", "pic", "phone", "areal",
                               "harvest", "favorite", "notes", "created_by", "updated_by", "created_at", "updated_at",
                               "user_id"};
// Shared by a book row and a detail, although the two treat "links" and "updated_by" differently
// when reading.
const QStringList kContactKeys{"id", "user_id", "type", "relation", "created_by", "updated_by", "created_at",
                               "updated_at", "user_contact_id", "user", "links", "addresses"};
// A link inside a book row has exactly these keys; a row of the links reply has them followed by
// "link".
const QStringList kContactLinkKeys{"id", "contact_id", "link_id", "value", "default", "created_by", "updated_by",
                                   "created_at", "updated_at", "user_id"};
// Used for the rows of reply 7 and for the "link" object nested in a row of reply 5.
const QStringList kLinkTypeKeys{"id", "name", "icon", "type", "page", "desc", "created_by", "updated_by", "created_at",
                                "updated_at"};
const QStringList kMetaKeys{"current_page", "from", "last_page", "links", "path", "per_page", "to", "total"};

// The contact book with its first row's user, link or address changed at `pointer`.
Json bookWith(const std::string& pointer, const Json& value) {
    Json j = sample::contactBook();
    // Assigning through a pointer replaces the value in place, or adds the key when the object
    // lacks it. The sample is built anew for each call, so the change stays in this copy.
    j[Json::json_pointer(pointer)] = value;
    return j;
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to supply rows
// for the slot of the same name. Column names and types there must match the QFETCH lines in its
// partner.
class ContactRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Each reply reads in full and writes back what it read, keys in the records' order.
    void samplesRoundTrip_data() {
        QTest::addColumn<int>("reply");
        // The position in this list is the reply number handed to the test, so the order must
        // follow sampleOf and the loop bound must follow the length.
        const char* names[] = {"book", "addresses", "detail", "look-up", "stored contact", "links", "stored link", "link types"};
        for (int i = 0; i < 8; ++i) QTest::newRow(names[i]) << i;
    }
    void samplesRoundTrip() {
        QFETCH(int, reply);
        const Json sent = sampleOf(reply);
        const Json back = roundTrip(reply, sent);
        // A refused reply is null here. QVERIFY leaves the test at this point, before the indexing
        // below would reach into a missing object.
        QVERIFY(back.is_object());
        QCOMPARE(keysOf(back), (QStringList{"status", "message", "data"}));
        expectSubset(sent, back, "reply");
        const Json& data = back["data"];
        // Replies 2, 4 and 6 carry a single record directly in "data". The other five carry a
        // page, so their rows sit one level deeper, at data["data"].
        const bool paged = reply != 2 && reply != 4 && reply != 6;
        if (paged) {
            QCOMPARE(keysOf(data), (QStringList{"data", "links", "meta"}));
            QCOMPARE(keysOf(data["links"]), (QStringList{"first", "last", "prev", "next"}));
            QCOMPARE(keysOf(data["meta"]), kMetaKeys);
            QCOMPARE(keysOf(data["meta"]["links"][0]), (QStringList{"url", "label", "active"}));
            // The switch below looks at row 0 of the paged replies, and const indexing does not
            // check bounds, so an empty page has to stop the test here.
            QVERIFY(!data["data"].empty());
        }
        switch (reply) {
        case 0: {
            const Json& row = data["data"][0];
            QCOMPARE(keysOf(row), kContactKeys);
            QCOMPARE(keysOf(row["user"]), kUserKeys);
            QCOMPARE(keysOf(row["addresses"][0]), kAddressKeys);
            // A row without links writes an empty list.
            bool emptyLinks = false;
            // The whole page is walked because rows with links and rows without them are both
            // needed, and neither is tied to a position.
            for (const auto& r : data["data"]) {
                if (!r["links"].empty()) QCOMPARE(keysOf(r["links"][0]), kContactLinkKeys);
                // Both conditions matter: a null "links" also counts as empty(), but it is not an
                // array, so it would not pass for a written [].
                emptyLinks = emptyLinks || (r["links"].is_array() && r["links"].empty());
            }
            // Fails as well when the sample book has no row without links, since the case would
            // then go untested.
            QVERIFY(emptyLinks);
            // Tied to the sample book: the page holds 40 rows and reading must not drop one.
            // Changing the sample's page size means changing this number.
            QCOMPARE(int(data["data"].size()), 40);
            break;
        }
        case 1: QCOMPARE(keysOf(data["data"][0]), kAddressKeys); break;
        // The keys of "links" are not checked here because a detail keeps them as raw values;
        // linksByReply covers them.
        case 2:
            QCOMPARE(keysOf(data), kContactKeys);
            QCOMPARE(keysOf(data["user"]), kUserKeys);
            QCOMPARE(keysOf(data["addresses"][0]), kAddressKeys);
            break;
        case 3: {
            const Json& user = data["data"][0];
            // The user keys come first and the three extra ones after them. The upline below is a
            // plain user without those three.
            QCOMPARE(keysOf(user), (kUserKeys + QStringList{"roles", "upline", "downlines"}));
            QCOMPARE(keysOf(user["upline"]), kUserKeys);
            QCOMPARE(keysOf(user["roles"][0]), (QStringList{"id", "name", "status", "desc", "created_by", "updated_by",
                                                             "created_at", "updated_at", "group_id", "pivot", "roles"}));
            QCOMPARE(keysOf(user["roles"][0]["pivot"]), (QStringList{"user_id", "role_id"}));
            // An empty list of downlines must be written as [], not as null and not left out.
            QCOMPARE(user["downlines"], Json::array());
            break;
        }
        case 4:
            // A stored contact has its own, shorter order: "id" follows "created_by", "updated_at"
            // comes before "created_at", and there is no "updated_by".
            QCOMPARE(keysOf(data), (QStringList{"user_id", "type", "relation", "user_contact_id", "created_by", "id",
                                                "updated_at", "created_at"}));
            break;
        case 5:
            // The nested "link" holds the link type, so it is compared with the same list as the
            // rows of reply 7.
            QCOMPARE(keysOf(data["data"][0]), (kContactLinkKeys + QStringList{"link"}));
            QCOMPARE(keysOf(data["data"][0]["link"]), kLinkTypeKeys);
            break;
        case 6:
            QCOMPARE(keysOf(data), (QStringList{"contact_id", "link_id", "value", "default", "user_id", "created_by",
                                                "id", "updated_at", "created_at"}));
            break;
        default: QCOMPARE(keysOf(data["data"][0]), kLinkTypeKeys); break;
        }
    }

    // Absent values are written as null, missing lists as [].
    void absentWrittenAsNull() {
        // A page with a single row that has an id and an empty user. The braces around the inner
        // Json make the one-row list; "status", "message", "links", "addresses" and "meta" are
        // left out on purpose.
        const Json back = roundTrip(0, Json{{"data", {{"data", {Json{{"id", "ct-1"}, {"user", Json::object()}}}}}}});
        QVERIFY(back["status"].is_null() && back["message"].is_null());
        const Json& row = back["data"]["data"][0];
        QVERIFY(row["type"].is_null() && row["updated_by"].is_null());
        QCOMPARE(row["links"], Json::array());
        QCOMPARE(row["addresses"], Json::array());
        // An empty user object still reads as a user, so its fields are written one by one as null
        // instead of the whole user becoming null.
        QVERIFY(row["user"]["date_of_birth"].is_null() && row["user"]["country_id"].is_null());
        // The page's own "links" is a single object, not a list, so its absence is written as
        // null, unlike the "links" of a row.
        QVERIFY(back["data"]["links"].is_null() && back["data"]["meta"].is_null());
    }

    // A pointer into one reply, a value put there, and whether the reply still reads.
    void strictKinds_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("pointer");
        // Held as JSON source and parsed in strictKinds. So 12 is a number, \"12\" with its quotes
        // is a text, and a malformed entry would throw instead of counting as refused.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("reads");
        // Streams the four values in the order of the columns above. The conversions to QString
        // are needed because Qt Test checks each value's type against its column.
        const auto row = [](const char* name, int reply, const char* pointer, const char* value, bool reads) {
            QTest::newRow(name) << reply << QString(pointer) << QString(value) << reads;
        };
        // A flag takes true, false or null; 1 is not converted to true in any of the three replies
        // that carry addresses.
        row("book address favorite 1", 0, "/data/data/0/addresses/0/favorite", "1", false);
        row("addresses favorite 1", 1, "/data/data/0/favorite", "1", false);
        row("detail address favorite 1", 2, "/data/addresses/0/favorite", "1", false);
        row("addresses favorite text", 1, "/data/data/0/favorite", "\"true\"", false);
        row("addresses favorite null", 1, "/data/data/0/favorite", "null", true);
        row("address updated_by number", 1, "/data/data/0/updated_by", "5", true);
        row("address updated_by text", 1, "/data/data/0/updated_by", "\"u-1\"", true);
        row("book address updated_by number", 0, "/data/data/0/addresses/0/updated_by", "5", true);
        // The kind allowed for "updated_by" depends on the record holding it. The number 5 is
        // refused in a book row and in a book link, but reads in an address, in a detail and in a
        // link of reply 5.
        row("book row updated_by number", 0, "/data/data/0/updated_by", "5", false);
        row("book row updated_by text", 0, "/data/data/0/updated_by", "\"1\"", true);
        row("detail updated_by number", 2, "/data/updated_by", "5", true);
        row("detail links raw values", 2, "/data/links", "[{\"id\":1},5,\"x\",null]", true);
        row("book links non-object", 0, "/data/data/0/links", "[5]", false);
        row("book link default text", 0, "/data/data/0/links", "[{\"default\":\"1\"}]", false);
        row("book link updated_by number", 0, "/data/data/0/links", "[{\"updated_by\":5}]", false);
        row("links link updated_by number", 5, "/data/data/0/updated_by", "5", true);
        row("links default 1", 5, "/data/data/0/default", "1", false);
        row("links link type not object", 5, "/data/data/0/link", "\"4\"", false);
        // In a book user this field must be a whole number. 12 reads, while the text "12" is
        // refused, and so is 12.0, which the parser stores as a floating-point number.
        row("book user country_id_old text", 0, "/data/data/0/user/country_id_old", "\"12\"", false);
        row("book user country_id_old 12", 0, "/data/data/0/user/country_id_old", "12", true);
        row("book user country_id_old 12.0", 0, "/data/data/0/user/country_id_old", "12.0", false);
        row("book user province_id number", 0, "/data/data/0/user/province_id", "32", false);
        row("book user blocked_reason number", 0, "/data/data/0/user/blocked_reason", "1", false);
        // The same number in "province_id" is refused for a book user and for a found user, so the
        // user records cannot be swapped for one another.
        row("detail user province_id number", 2, "/data/user/province_id", "32", true);
        row("detail user country_id_old text", 2, "/data/user/country_id_old", "\"12\"", false);
        // A found user accepts a text here, but the upline nested inside that user, a few rows
        // below, does not.
        row("found user country_id_old text", 3, "/data/data/0/country_id_old", "\"12\"", true);
        row("found user middle_name number", 3, "/data/data/0/middle_name", "7", true);
        row("found user province_id number", 3, "/data/data/0/province_id", "32", false);
        row("found user country_id text", 3, "/data/data/0/country_id", "\"62\"", false);
        row("upline country_id_old text", 3, "/data/data/0/upline/country_id_old", "\"12\"", false);
        row("upline not object", 3, "/data/data/0/upline", "[]", false);
        row("role desc number", 3, "/data/data/0/roles/0/desc", "3", true);
        // An outer role takes a number as its "desc"; a role nested in its "roles" refuses the
        // same number.
        row("role role desc number", 3, "/data/data/0/roles/0/roles", "[{\"desc\":3}]", false);
        // The nested pivot spells this key with two underscores, while the outer role's pivot is
        // written with "role_id".
        row("role pivot role__id number", 3, "/data/data/0/roles/0/roles", "[{\"pivot\":{\"role__id\":3}}]", false);
        row("downlines raw values", 3, "/data/data/0/downlines", "[1,{\"id\":\"2\"}]", true);
        row("stored contact id number", 4, "/data/id", "31", false);
        row("stored link default text", 6, "/data/default", "\"false\"", false);
        row("link type page number", 7, "/data/data/0/page", "443", false);
        // The paging envelope is checked as strictly as the rows: a total sent as text makes the
        // whole reply unreadable. The page's "prev" two rows below is looser and takes a number.
        row("meta total text", 7, "/data/meta/total", "\"6\"", false);
        row("meta link active text", 5, "/data/meta/links/0/active", "\"true\"", false);
        row("page links prev number", 1, "/data/links/prev", "2", true);
        // The records hold no such key, so its kind cannot make a reply fail, be it a number here
        // or an object in the next row.
        row("other user's otp any kind", 0, "/data/data/0/user/password_otp", "731905", true);
        row("found user otp any kind", 3, "/data/data/0/password_otp", "{\"code\":1}", true);
        row("status text", 7, "/status", "\"true\"", false);
        row("data list", 2, "/data", "[]", false);
    }
    void strictKinds() {
        QFETCH(int, reply);
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        QFETCH(bool, reads);
        Json j = sampleOf(reply);
        // The changed sample must differ from a readable one in this value alone, so that a
        // refusal can be blamed on it.
        j[Json::json_pointer(pointer.toStdString())] = Json::parse(value.toStdString());
        QCOMPARE(roundTrip(reply, j).is_object(), reads);
    }

    // Coordinates and areas stay the texts that came.
    void coordinatesStayTexts_data() {
        QTest::addColumn<QString>("value");
        // Parsing to a number would damage these: 7e3 would come back as 7000, the plus sign and
        // the trailing zeros would go, and the comma forms or the spaces might not read.
        for (const char* v : {"-6,914744", "+107.6098100", "1.250,50", "7e3", " 12 "}) QTest::newRow(v) << QString(v);
    }
    void coordinatesStayTexts() {
        QFETCH(QString, value);
        Json j = sampleOf(1);
        for (const char* key : {"latitude", "longitude", "areal"}) j["data"]["data"][0][key] = value.toStdString();
        auto r = qb::fromJson<contact::ContactAddressResponse>(j);
        QVERIFY(r && r->data);
        const auto& a = r->data->data[0];
        QCOMPARE(*a.latitude, value);
        QCOMPARE(*a.longitude, value);
        QCOMPARE(*a.areal, value);
        // get_ptr hands out the stored string itself, so nothing is converted before comparing.
        // The temporary that roundTrip returns lives until the end of the full expression, which
        // keeps the pointer valid here.
        QVERIFY(*roundTrip(1, j)["data"]["data"][0]["areal"].get_ptr<const std::string*>() == value.toStdString());
    }

    // `date_of_birth` in each of the four user records.
    void dateOfBirth_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("written");  // "fails" when the reply does not read
        // The four places where a user record appears. Each one gets the same seven rows, so the
        // date rule cannot drift apart between the records.
        const struct { const char* name; int reply; const char* pointer; } users[] = {
            {"book user", 0, "/data/data/0/user/date_of_birth"},
            {"detail user", 2, "/data/user/date_of_birth"},
            {"found user", 3, "/data/data/0/date_of_birth"},
            {"upline", 3, "/data/data/0/upline/date_of_birth"}};
        for (const auto& u : users) {
            QTest::addRow("%s, date", u.name) << u.reply << u.pointer << "\"1988-04-07\"" << "\"1988-04-07\"";
            // The date is taken as written, with no shift to another zone: 03:30 at +07:00 is
            // still 30 December in UTC, yet 1990-12-31 must be written.
            QTest::addRow("%s, date-time", u.name) << u.reply << u.pointer << "\"1990-12-31T03:30:00+07:00\"" << "\"1990-12-31\"";
            // The year must keep its four digits, so 0999 is not shortened to 999.
            QTest::addRow("%s, date and time", u.name) << u.reply << u.pointer << "\"0999-01-05 08:00:00\"" << "\"0999-01-05\"";
            // An empty text is refused, not treated as absent; null is the accepted way to send no
            // date.
            QTest::addRow("%s, empty", u.name) << u.reply << u.pointer << "\"\"" << "fails";
            QTest::addRow("%s, no date", u.name) << u.reply << u.pointer << "\"17 April 1988\"" << "fails";
            QTest::addRow("%s, number", u.name) << u.reply << u.pointer << "19880417" << "fails";
            QTest::addRow("%s, null", u.name) << u.reply << u.pointer << "null" << "null";
        }
    }
    void dateOfBirth() {
        QFETCH(int, reply);
        QFETCH(QString, pointer);
        QFETCH(QString, sent);
        QFETCH(QString, written);
        Json j = sampleOf(reply);
        const auto at = Json::json_pointer(pointer.toStdString());
        j[at] = Json::parse(sent.toStdString());
        const Json back = roundTrip(reply, j);
        if (written == u"fails") {
            QVERIFY(back.is_null());
            return;
        }
        QVERIFY(back.is_object());
        // dump() gives JSON source, so a date carries its quotes and an absent one is the bare
        // word null, which is how the "written" column spells them.
        QCOMPARE(QString::fromStdString(back[at].dump()), written);
    }

    // The table above sees just the written text; this one proves that the record holds a real
    // QDate.
    void dateOfBirthIsADate() {
        auto r = qb::fromJson<contact::ListContactResponse>(bookWith("/data/data/0/user/date_of_birth", "1988-04-07"));
        QVERIFY(r && r->data);
        QCOMPARE(*r->data->data[0].user->dateOfBirth, QDate(1988, 4, 7));
    }

    // Null must leave the optional empty and not turn into false. The second row, left as the
    // sample has it, shows that a false that was sent stays distinct from an absent value.
    void favoriteNullIsAbsent() {
        Json j = sampleOf(1);
        j["data"]["data"][0]["favorite"] = nullptr;
        auto r = qb::fromJson<contact::ContactAddressResponse>(j);
        QVERIFY(r && r->data);
        QVERIFY(!r->data->data[0].favorite.has_value());
        QCOMPARE(r->data->data[1].favorite, std::optional<bool>(false));
    }

    // Detail links are raw values; book links are records.
    void linksByReply() {
        Json detail = sampleOf(2);
        detail["data"]["links"] = Json::array({Json{{"id", 1}, {"value", "x"}}, 5});
        auto d = qb::fromJson<contact::DetailContactResponse>(detail);
        QVERIFY(d && d->data);
        QCOMPARE(d->data->links.size(), qsizetype(2));
        // The object comes out exactly as it went in, with "id" still the number 1, since no link
        // record is applied to it.
        QCOMPARE(d->data->links[0], (Json{{"id", 1}, {"value", "x"}}));
        auto book = qb::fromJson<contact::ListContactResponse>(sample::contactBook());
        QVERIFY(book && book->data);
        const auto& links = book->data->data[0].links;
        QVERIFY(!links.isEmpty());
        QVERIFY(links[0].datumDefault.has_value() && links[0].value.has_value());
    }

    // Erasing the key, rather than setting it to null, checks that a missing nested list reads as
    // empty and does not cost the outer role or the reply.
    void roleWithoutRoles() {
        Json j = sampleOf(3);
        j["data"]["data"][0]["roles"][0].erase("roles");
        auto r = qb::fromJson<contact::ContactCheckEmailResponse>(j);
        QVERIFY(r && r->data);
        QCOMPARE(r->data->data[0].roles.size(), qsizetype(1));
        QVERIFY(r->data->data[0].roles[0].roles.isEmpty());
    }

    // `data` null: no page; a page without `data`: no rows; `links` and `meta` may be missing.
    void envelopes() {
        auto none = qb::fromJson<contact::ContactLinkResponse>(Json{{"status", true}, {"message", "OK"}, {"data", nullptr}});
        QVERIFY(none && *none->status && !none->data);
        QCOMPARE(*none->message, QString("OK"));
        // Unlike the null above, an empty object does give a page: data is present, but it holds
        // no rows and no paging details.
        auto empty = qb::fromJson<contact::ListContactResponse>(Json{{"status", true}, {"data", Json::object()}});
        QVERIFY(empty && empty->data && empty->data->data.isEmpty());
        QVERIFY(!empty->data->links && !empty->data->meta);
        // An error body with a message alone still reads. Its status is empty rather than false,
        // so callers have to tell the two apart.
        auto noStatus = qb::fromJson<contact::AddContactResponse>(Json{{"message", "Unauthenticated."}});
        QVERIFY(noStatus && !noStatus->status);
    }

    // Another user's one-time password is neither kept nor written back, in any user record.
    void otherUsersOtpDropped() {
        Json found = sampleOf(3);
        found["data"]["data"][0]["password_otp"] = "482913";
        found["data"]["data"][0]["upline"]["password_otp"] = "482914";
        const Json back = roundTrip(3, found);
        QVERIFY(!back["data"]["data"][0].contains("password_otp"));
        QVERIFY(!back["data"]["data"][0]["upline"].contains("password_otp"));
        // The two codes differ only in their last digit, so one search for their common beginning
        // covers the found user and the upline, wherever in the text they might turn up.
        QVERIFY(back.dump().find("48291") == std::string::npos);
        Json detail = sampleOf(2);
        detail["data"]["user"]["password_otp"] = "482915";
        QVERIFY(roundTrip(2, detail).dump().find("482915") == std::string::npos);
    }
};

QB_TEST(ContactRecordsTest)
#include "contact_records_test.moc"
