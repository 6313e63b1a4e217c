/*
 * Decodes sample replies for bids, projects and contacts with qb::fromJson and checks that writing
 * them back with qb::toJson loses nothing that was sent. Other tests change a single value in a
 * sample and check whether the whole reply still decodes, and whether cost lines get the right
 * computed lineTotal. The tests share no state; each edits its own Json copy.
 */
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/bid/connection_list_bid_response_model.h"
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "expect_subset.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QTest>

#include <type_traits>

using qb::Json;

namespace {

// Parts of one shape are still types of their own reply, and two parts of one reply stay apart.
static_assert(!std::is_same_v<bid::bid_detail::SurveyorContact, bid::bid_list::SurveyorContact>);
// Were these two merged into an alias, a field added for one contact would silently turn up in the
// other; this stops the build instead.
static_assert(!std::is_same_v<bid::bid_detail::DataContact, bid::bid_detail::SurveyorContact>);
static_assert(!std::is_same_v<bid::bid_detail::History, project::project_detail::History>);
static_assert(!std::is_same_v<project::project_detail::Image, project::project_list::Image>);

// Replaces the sample's cost lines with just the given one, so that costs.first() is certain to be
// the line under test.
Json withCost(Json line) {
    Json bid = sample::bidDetail("b-101");
    bid["data"]["costs"] = Json::array({std::move(line)});
    return bid;
}

}  // namespace

class BidProjectRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void sampleRoundTrips() {
        for (const char* id : {"b-101", "b-102", "b-105"}) {
            const Json sent = sample::bidDetail(id);
            auto r = qb::fromJson<bid::BidDetailResponseModel>(sent);
            QVERIFY(r && r->data);
            const Json back = qb::toJson(*r);
            // Counts the keys written, including those whose value is null. Adding or removing a
            // field of the record means changing this number, here and in
            // emptyRecordsWriteNullsAndEmptyLists.
            QCOMPARE(int(back["data"].size()), 61);
            // The check runs one way: what was sent must be in what came back, while extra keys
            // such as nulls for absent fields are allowed.
            expectSubset(sent, back, id);
        }
        for (const char* id : {"p-201", "p-202"}) {
            const Json sent = sample::projectDetail(id);
            auto r = qb::fromJson<project::ProjectDetailResponseModel>(sent);
            QVERIFY(r && r->data);
            const Json back = qb::toJson(*r);
            QCOMPARE(int(back["data"].size()), 68);
            expectSubset(sent, back, id);
            // lineTotal is computed while decoding and must not leak into the JSON that is
            // written.
            for (const auto& c : back["data"]["costs"]) QVERIFY(!c.contains("lineTotal"));
        }
        auto list = qb::fromJson<bid::BidListResponse>(sample::bidList(""));
        QVERIFY(list && list->data);
        // QCOMPARE wants both sides to have the same type, hence the qsizetype around the literal.
        QCOMPARE(list->data->data.size(), qsizetype(5));
        expectSubset(sample::bidList(""), qb::toJson(*list), "bids");
        auto projects = qb::fromJson<project::ProjectListResponseModel>(sample::projectList());
        QVERIFY(projects);
        expectSubset(sample::projectList(), qb::toJson(*projects), "projects");
        QVERIFY(qb::fromJson<bid::ConnectionListBidResponseModel>(sample::bidConnections("b-101")));
        auto rates = qb::fromJson<bid::BidRateFlexileaseResponse>(sample::flexileaseRates());
        QVERIFY(rates && rates->data);
        QCOMPARE(rates->data->data.size(), qsizetype(7));
        QCOMPARE(*rates->data->data.first().total, QString("31500000"));
        auto contacts = qb::fromJson<contact::ListContactResponse>(sample::contactList());
        QVERIFY(contacts);
        expectSubset(sample::contactList(), qb::toJson(*contacts), "contacts");
        QVERIFY(qb::fromJson<contact::ContactAddressResponse>(sample::contactAddresses("ct-1")));
    }

    // The total is qty times product.price_amount, the latter sent as text. A line whose total
    // cannot be computed exactly as a whole number fails the entire reply.
    void bidLineTotals_data() {
        QTest::addColumn<Json>("qty");
        QTest::addColumn<Json>("priceAmount");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<qint64>("total");
        QTest::newRow("whole with .00") << Json(3) << Json("2500000.00") << true << qint64(7500000);
        QTest::newRow("whole without fraction") << Json(3) << Json("250") << true << qint64(750);
        QTest::newRow("zero qty") << Json(0) << Json("99.00") << true << qint64(0);
        QTest::newRow("fraction") << Json(1) << Json("99.50") << false << qint64(0);
        // Dropping the dot from "1.001" would give 1001; the row makes sure it is refused instead.
        QTest::newRow("no joining of digits") << Json(1) << Json("1.001") << false << qint64(0);
        QTest::newRow("qty null") << Json(nullptr) << Json("100.00") << false << qint64(0);
        // The key is present with a null value here, which must count the same as no price.
        QTest::newRow("price absent") << Json(2) << Json(nullptr) << false << qint64(0);
        // 4 x 4611686018427387904 is 2^64, beyond the qint64 limit of 9223372036854775807.
        // Unchecked 64-bit wrapping would give 0, which looks like a valid total.
        QTest::newRow("64-bit overflow") << Json(4) << Json("4611686018427387904") << false << qint64(0);
    }
    void bidLineTotals() {
        QFETCH(Json, qty);
        QFETCH(Json, priceAmount);
        QFETCH(bool, decodes);
        QFETCH(qint64, total);
        // The line's own price is set apart from price_amount on purpose: for qty 3 and "250" the
        // total must be 750, while using price would give 270.
        Json line{{"id", "c"}, {"qty", qty}, {"price", "90.00"}, {"product", {{"price_amount", priceAmount}}}};
        auto r = qb::fromJson<bid::BidDetailResponseModel>(withCost(line));
        QCOMPARE(bool(r), decodes);
        // The guard matters: for a refused line r holds nothing to look into.
        if (decodes) QCOMPARE(r->data->costs.first().lineTotal, total);
    }

    void bidLineNeedsProduct() {
        QVERIFY(!qb::fromJson<bid::BidDetailResponseModel>(withCost(Json{{"qty", 1}, {"price", "90.00"}})));
        // The list's cost lines carry no total, so a line without a product decodes there.
        Json list = sample::bidList("0");
        // The price has a fraction as well, which shows that the list does not apply the
        // whole-number rule either.
        list["data"]["data"][0]["costs"] = Json::array({{{"qty", 1}, {"price", "99.50"}}});
        QVERIFY(qb::fromJson<bid::BidListResponse>(list));
    }

    // Project lines multiply qty by the price on the line itself, without a product: 3 x "250.00"
    // gives 750.
    void projectLineTotals_data() {
        QTest::addColumn<Json>("qty");
        QTest::addColumn<Json>("price");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<qint64>("total");
        QTest::newRow("3 x 250.00") << Json(3) << Json("250.00") << true << qint64(750);
        QTest::newRow("2 x 125") << Json(2) << Json("125") << true << qint64(250);
        QTest::newRow("250.50") << Json(1) << Json("250.50") << false << qint64(0);
        QTest::newRow("price absent") << Json(1) << Json(nullptr) << false << qint64(0);
        QTest::newRow("qty absent") << Json(nullptr) << Json("1.00") << false << qint64(0);
        // The value is whole, but the price has to be text, so a JSON number is refused.
        QTest::newRow("price number") << Json(1) << Json(250) << false << qint64(0);
    }
    void projectLineTotals() {
        QFETCH(Json, qty);
        QFETCH(Json, price);
        QFETCH(bool, decodes);
        QFETCH(qint64, total);
        Json p = sample::projectDetail("p-201");
        p["data"]["costs"] = Json::array({{{"id", "c"}, {"qty", qty}, {"price", price}}});
        auto r = qb::fromJson<project::ProjectDetailResponseModel>(p);
        QCOMPARE(bool(r), decodes);
        if (decodes) QCOMPARE(r->data->costs.first().lineTotal, total);
    }

    // Kinds that must fail the whole reply, and namesakes that take what their reply allows.
    void kinds_data() {
        // Picks both the sample and the reply type in kinds(), so its numbers must follow the
        // order of the samples array and the switch there.
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<Json>("value");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("bid_version text") << 0 << "/data/bid_version" << Json("3") << false;
        // A whole value is not enough: 2.0 is a floating-point number in JSON terms, and the field
        // takes integers only.
        QTest::newRow("priority 2.0") << 0 << "/data/priority" << Json(2.0) << false;
        QTest::newRow("price_amount number") << 0 << "/data/price_amount" << Json(1250000) << false;
        QTest::newRow("address object") << 0 << "/data/address" << Json{{"a", 1}} << true;
        QTest::newRow("project_date not a date") << 0 << "/data/project_date" << Json("besok") << false;
        QTest::newRow("survey building number") << 0 << "/data/image_surveys/0/building_id" << Json(4) << false;
        // The same field name is strict here and takes any kind under a project's engineers, as
        // the row "engineer otp any" shows.
        QTest::newRow("other user's otp of wrong kind") << 0 << "/data/contact/user/password_otp" << Json(731905) << false;
        QTest::newRow("chat created_at not a date") << 0 << "/data/chat_rooms/0/created_at" << Json("kemarin") << false;
        QTest::newRow("project priority 2.5") << 1 << "/data/priority" << Json(2.5) << false;
        QTest::newRow("project capacity number") << 1 << "/data/capacity" << Json(12.5) << false;
        // Here 1 passes where a flag might be expected, while favorite in the contact addresses
        // refuses the same value.
        QTest::newRow("project has_system_data 1") << 1 << "/data/has_system_data" << Json(1) << true;
        QTest::newRow("project images object") << 1 << "/data/images" << Json::object() << false;
        QTest::newRow("engineer otp any") << 1 << "/data/engineers/0/user/password_otp" << Json(5) << true;
        QTest::newRow("list priority text") << 2 << "/data/data/0/priority" << Json("2") << false;
        QTest::newRow("rate year text") << 3 << "/data/data/0/year" << Json("1") << false;
        QTest::newRow("rate next number") << 3 << "/data/links/next" << Json(2) << false;
        QTest::newRow("contact id number") << 4 << "/data/data/0/id" << Json(9) << false;
        QTest::newRow("address favorite 1") << 5 << "/data/data/0/favorite" << Json(1) << false;
        QTest::newRow("address updated_by number") << 5 << "/data/data/0/updated_by" << Json(7) << true;
        QTest::newRow("connection yei_ds text") << 6 << "/data/data/0/yei_ds" << Json("1") << false;
    }
    void kinds() {
        QFETCH(int, reply);
        QFETCH(QString, pointer);
        QFETCH(Json, value);
        QFETCH(bool, decodes);
        const Json samples[] = {sample::bidDetail("b-101"), sample::projectDetail("p-201"), sample::bidList(""),
                                sample::flexileaseRates(), sample::contactList(), sample::contactAddresses("c"),
                                sample::bidConnections("b-101")};
        Json j = samples[reply];
        // Assigning through a pointer creates a missing key instead of failing, so a mistyped path
        // would leave the tested field untouched. Check the spelling most carefully in rows that
        // expect true.
        j[Json::json_pointer(pointer.toStdString())] = value;
        bool ok = false;
        switch (reply) {
        case 0: ok = bool(qb::fromJson<bid::BidDetailResponseModel>(j)); break;
        case 1: ok = bool(qb::fromJson<project::ProjectDetailResponseModel>(j)); break;
        case 2: ok = bool(qb::fromJson<bid::BidListResponse>(j)); break;
        case 3: ok = bool(qb::fromJson<bid::BidRateFlexileaseResponse>(j)); break;
        case 4: ok = bool(qb::fromJson<contact::ListContactResponse>(j)); break;
        case 5: ok = bool(qb::fromJson<contact::ContactAddressResponse>(j)); break;
        case 6: ok = bool(qb::fromJson<bid::ConnectionListBidResponseModel>(j)); break;
        }
        QCOMPARE(ok, decodes);
    }

    // Default records must still write their full set of keys, with null for absent values and []
    // for absent lists, so readers of the JSON find the same shape for empty and filled records.
    void emptyRecordsWriteNullsAndEmptyLists() {
        const Json bid = qb::toJson(bid::BidDetailRecord{});
        QCOMPARE(int(bid.size()), 61);
        QVERIFY(bid["contact"].is_null());
        QVERIFY(bid["covers"].is_array() && bid["covers"].empty());
        QVERIFY(bid["project_surveys"].is_array());
        const Json project = qb::toJson(project::ProjectDetailRecord{});
        QCOMPARE(int(project.size()), 68);
        QVERIFY(project["group"].is_null());
        QVERIFY(project["images"].is_array());
        // A reply with nothing but a project date decodes, so the other fields may be absent. The
        // bare date is written back as midnight with milliseconds: 2024-05-01 becomes
        // 2024-05-01T00:00:00.000.
        auto dated = qb::fromJson<bid::BidDetailResponseModel>(Json{{"data", {{"project_date", "2024-05-01"}}}});
        QVERIFY(dated);
        QVERIFY(qb::toJson(*dated)["data"]["project_date"] == Json("2024-05-01T00:00:00.000"));
    }
};

QB_TEST(BidProjectRecordsTest)
#include "bid_project_records_test.moc"
