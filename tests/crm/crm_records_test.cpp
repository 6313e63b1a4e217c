/*
 * Checks how CRM replies are read into records and how records are written back as JSON. Sample or
 * hand-built JSON goes through qb::fromJson, which gives an empty result when a value has the
 * wrong kind, and qb::toJson then shows what would be sent. The tables fix which kinds each field
 * accepts, since fields of the same name differ between replies, and how a cost line's total is
 * worked out. The tests share no state and may run in any order.
 */
#include "crm_samples.h"
#include "datalayers/models/crm/costs_request.h"
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/crm/lead_list_engineer_model.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "datalayers/models/crm/lead_store_response_model.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;

// Lets Json values be columns of a test table and be read back with QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(qb::Json)

namespace {

Json detailReply(const Json& data) {
    return Json{{"status", true}, {"message", "Success"}, {"data", data}};
}

// Builds a record with one cost line. A discarded value stands for "no qty key at all", while a
// null is written as null, so the table can test the two cases apart.
Json costData(const Json& qty, const Json& price) {
    Json cost = {{"id", "k1"}, {"type", "Store"}, {"price", price}};
    if (!qty.is_discarded()) cost["qty"] = qty;
    return Json{{"id", "101"}, {"costs", Json::array({cost})}};
}

}  // namespace

class CrmRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void leadDetailRoundTrip() {
        const Json sample = crm_samples::leadDetail(2);
        // Both levels are checked before use: the reply itself may fail to read, and a reply that
        // reads may still have no data.
        auto reply = qb::fromJson<crm::LeadDetailResponseModel>(detailReply(sample));
        QVERIFY(reply && reply->data);
        const crm::DataDetail& d = *reply->data;
        QCOMPARE(*d.id, QString("103"));
        QCOMPARE(*d.priority, qint64(5));
        QCOMPARE(*d.statusSub, QString("Proposal"));
        QCOMPARE(*d.flexileaseDurationYear, qint64(5));
        QCOMPARE(d.contact->user->countryId.value(), qint64(62));
        QCOMPARE(d.contact->user->dateOfBirth.value(), QDate(1984, 7, 19));
        QCOMPARE(d.surveyors.size(), qsizetype(1));
        QCOMPARE(*d.surveyors[0].contact->user->middleName, QString("Putra"));
        QCOMPARE(*d.engineers[0].type, QString("Lead Engineer"));
        QCOMPARE(d.costs.size(), qsizetype(4));
        // The total is quantity times unit price, 24 * 2750000 = 66000000. The fallback of -1
        // cannot be mistaken for a real total, so an empty one fails the comparison.
        QCOMPARE(qint64(d.costs[0].lineTotal.value_or(-1)), qint64(24) * 2750000);
        QCOMPARE(qint64(d.costs[3].lineTotal.value_or(-1)), qint64(12000000));
        QVERIFY(d.chatRooms[0].createdAt->isValid());

        // Every key goes back, other users' one-time codes excepted; no computed value is written.
        Json written = qb::toJson(d);
        // The expected output starts as the full sample and only the known differences are applied
        // to it, so any other key that is lost, added or changed makes the comparison fail.
        Json expected = sample;
        expected["contact"]["user"].erase("password_otp");
        for (auto& s : expected["surveyors"]) s["contact"]["user"].erase("password_otp");
        for (auto& e : expected["engineers"]) e["user"].erase("password_otp");
        // The time is written back in UTC with milliseconds and a closing Z, whatever form the
        // sample had it in.
        expected["chat_rooms"][0]["created_at"] = "2026-01-11T02:05:00.000Z";
        QCOMPARE(QString::fromStdString(written.dump()), QString::fromStdString(expected.dump()));
        // Counts the keys at the top level, so a field added to or dropped from both the sample
        // and the record is noticed too.
        QCOMPARE(written.size(), size_t(60));
        // The line total exists only in memory; neither spelling of its name may turn up in the
        // written cost line.
        QVERIFY(!written["costs"][0].contains("lineTotal"));
        QVERIFY(!written["costs"][0].contains("line_total"));
    }

    void missingListsWriteEmpty() {
        // Covers two ways for a list to be missing: costs is null, the other lists have no key.
        // Both read as empty lists and are written as [], whereas a missing single object such as
        // contact is written as null.
        auto reply = qb::fromJson<crm::LeadDetailResponseModel>(detailReply(Json{{"id", "9"}, {"costs", nullptr}}));
        QVERIFY(reply && reply->data);
        QVERIFY(reply->data->costs.isEmpty());
        QVERIFY(!reply->data->contact);
        const Json written = qb::toJson(*reply->data);
        for (const char* list : {"project_surveys", "surveyors", "engineers", "images", "costs", "histories",
                                 "chat_rooms", "covers"})
            QCOMPARE(QString::fromStdString(written[list].dump()), QString("[]"));
        QVERIFY(written["contact"].is_null());
        // A null data field is a valid reply without a record, not a failure to read.
        auto empty = qb::fromJson<crm::LeadDetailResponseModel>(Json{{"status", true}, {"data", nullptr}});
        QVERIFY(empty && !empty->data);
    }

    // A line without `qty` or with a value of the wrong kind fails the reply; a price that reads as
    // no whole amount leaves the line's price and total empty (-1 here) and the record loads.
    void lineTotal_data() {
        QTest::addColumn<Json>("qty");
        QTest::addColumn<Json>("price");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<qint64>("total");
        QTest::newRow("250.00 x 3") << Json(3) << Json("250.00") << true << qint64(250) << qint64(750);
        QTest::newRow("250 x 3") << Json(3) << Json("250") << true << qint64(250) << qint64(750);
        // Anything after the whole amount that consists of zero decimals is dropped, even when
        // repeated: "250.00.00" reads as 250, and times 3 gives 750.
        QTest::newRow("250.00.00 x 3") << Json(3) << Json("250.00.00") << true << qint64(250) << qint64(750);
        QTest::newRow("qty 0") << Json(0) << Json("250.00") << true << qint64(250) << qint64(0);
        QTest::newRow("big rupiah") << Json(40) << Json("2750000.00") << true << qint64(2750000) << qint64(110000000);
        // The fraction is not rounded: an amount that is not whole leaves both price and total
        // empty, while the reply itself still reads.
        QTest::newRow("99.50 left empty") << Json(3) << Json("99.50") << true << qint64(-1) << qint64(-1);
        QTest::newRow("abc left empty") << Json(3) << Json("abc") << true << qint64(-1) << qint64(-1);
        // An absent and a null quantity both fail the whole reply, unlike a null price, which only
        // leaves the amounts empty. The zeros in the failing rows are never compared.
        QTest::newRow("no qty fails") << Json(Json::value_t::discarded) << Json("250") << false << qint64(0) << qint64(0);
        QTest::newRow("null qty fails") << Json(nullptr) << Json("250") << false << qint64(0) << qint64(0);
        QTest::newRow("no price left empty") << Json(3) << Json(nullptr) << true << qint64(-1) << qint64(-1);
        QTest::newRow("price number fails") << Json(3) << Json(250) << false << qint64(0) << qint64(0);
        QTest::newRow("qty text fails") << Json("3") << Json("250") << false << qint64(0) << qint64(0);
        // Dropping the point would turn "1.001" into 1001, a thousand times the price; the value
        // must be left empty instead.
        QTest::newRow("1.001 never joins digits") << Json(1) << Json("1.001") << true << qint64(-1) << qint64(-1);
        // The price is 2 to the power of 62 and fits in 64 bits, but four times that is 2 to the
        // power of 64 and does not. The price is therefore kept and only the total is empty.
        QTest::newRow("overflow left empty") << Json(4) << Json("4611686018427387904") << true
                                             << qint64(4611686018427387904) << qint64(-1);
    }
    void lineTotal() {
        QFETCH(Json, qty);
        QFETCH(Json, price);
        QFETCH(bool, reads);
        QFETCH(qint64, unit);
        QFETCH(qint64, total);
        auto reply = qb::fromJson<crm::LeadDetailResponseModel>(detailReply(costData(qty, price)));
        QCOMPARE(bool(reply), reads);
        // In a failing row there is no record to look into, so the test has to end before the
        // reply is dereferenced.
        if (!reads) return;
        QCOMPARE(qint64(reply->data->costs[0].unitPrice.value_or(-1)), unit);
        QCOMPARE(qint64(reply->data->costs[0].lineTotal.value_or(-1)), total);
    }

    // Same-shaped records of different replies keep their own kinds.
    void kinds_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Json>("payload");
        QTest::addColumn<bool>("reads");
        // Wraps one row the way the engineer list arrives, as a page object whose own data field
        // holds the rows.
        auto engineer = [](const Json& row) {
            return Json{{"status", true}, {"data", {{"data", Json::array({row})}}}};
        };
        QTest::newRow("engineer country_id number") << "engineer" << engineer({{"country_id", 62}}) << true;
        // An engineer and the upline nested inside take opposite kinds: country_id must be a
        // number for the engineer but may be text for the upline. For province_id and
        // country_id_old the rows below show similar differences, so the two records cannot share
        // one type.
        QTest::newRow("engineer country_id text") << "engineer" << engineer({{"country_id", "62"}}) << false;
        QTest::newRow("upline country_id text") << "engineer" << engineer({{"upline", {{"country_id", "62"}}}}) << true;
        QTest::newRow("engineer province_id number") << "engineer" << engineer({{"province_id", 33}}) << false;
        QTest::newRow("upline province_id number") << "engineer" << engineer({{"upline", {{"province_id", 33}}}}) << true;
        QTest::newRow("upline country_id_old text") << "engineer" << engineer({{"upline", {{"country_id_old", "1"}}}}) << false;
        QTest::newRow("engineer country_id_old text") << "engineer" << engineer({{"country_id_old", "1"}}) << true;
        // The elements are kept as they come, here an object, a text and a number, but the field
        // itself must be an array.
        QTest::newRow("downlines raw") << "engineer" << engineer({{"downlines", Json::array({{{"id", 1}}, "x", 3})}}) << true;
        QTest::newRow("downlines object") << "engineer" << engineer({{"downlines", {{"id", 1}}}}) << false;
        QTest::newRow("engineer date d/m/y") << "engineer" << engineer({{"date_of_birth", "17/05/1990"}}) << false;
        QTest::newRow("engineer status text") << "engineer" << Json{{"status", "true"}} << false;
        QTest::newRow("role roles null") << "engineer" << engineer({{"roles", {{{"roles", nullptr}, {"pivot", nullptr}}}}}) << true;
        // Puts the same user fields in one of three places of a lead detail, so that only the
        // place differs between rows. The extra braces for surveyors and engineers make a list
        // with one object in it.
        auto detailUser = [](const char* where, const Json& user) {
            Json d = {{"id", "1"}};
            if (QString(where) == "contact") d["contact"] = {{"user", user}};
            if (QString(where) == "surveyor") d["surveyors"] = {{{"contact", {{"user", user}}}}};
            if (QString(where) == "engineer") d["engineers"] = {{{"user", user}}};
            return Json{{"status", true}, {"data", d}};
        };
        // The contact's user takes a number as middle name and the surveyor's does not. For
        // password_otp the contact's user is the strict one and the engineer's accepts a number.
        QTest::newRow("purple middle_name number") << "detail" << detailUser("contact", {{"middle_name", 5}}) << true;
        QTest::newRow("fluffy middle_name number") << "detail" << detailUser("surveyor", {{"middle_name", 5}}) << false;
        QTest::newRow("purple otp number") << "detail" << detailUser("contact", {{"password_otp", 5}}) << false;
        QTest::newRow("engineer otp number") << "detail" << detailUser("engineer", {{"password_otp", 5}}) << true;
        QTest::newRow("detail priority fraction") << "detail" << Json{{"data", {{"priority", 2.5}}}} << false;
        QTest::newRow("detail project_id number") << "detail" << Json{{"data", {{"project_id", 7}}}} << true;
        QTest::newRow("detail project_no number") << "detail" << Json{{"data", {{"project_no", 7}}}} << false;
        QTest::newRow("chat room bad date") << "detail" << Json{{"data", {{"chat_rooms", {{{"created_at", "soon"}}}}}}} << false;
        // The list accepts a number as project_no, while the detail reply above refuses it.
        QTest::newRow("list project_no number") << "list" << Json{{"data", {{"data", {{{"project_no", 7}}}}}}} << true;
        QTest::newRow("list priority text") << "list" << Json{{"data", {{"data", {{{"priority", "2"}}}}}}} << false;
        QTest::newRow("list links first number") << "list" << Json{{"data", {{"links", {{"first", 1}}}}}} << false;
        QTest::newRow("list links next object") << "list" << Json{{"data", {{"links", {{"next", {{"a", 1}}}}}}}} << true;
        QTest::newRow("list user otp number") << "list" << Json{{"data", {{"data", {{{"contact", {{"user", {{"password_otp", 1}}}}}}}}}}} << true;
        QTest::newRow("export data number") << "export" << Json{{"data", 5}} << false;
        // A refused export arrives with null data and must still read, so that its status and
        // message can be used; data of another kind fails.
        QTest::newRow("export data null") << "export" << Json{{"status", false}, {"message", "No"}, {"data", nullptr}} << true;
        QTest::newRow("document date with time") << "document" << Json{{"data", {{{"date", "2026-03-10 14:00:00"}}}}} << true;
        QTest::newRow("document item not object") << "document" << Json{{"data", {1}}} << false;
        QTest::newRow("store id number") << "store" << Json{{"data", {{"id", 201}}}} << false;
    }
    // Looks only at whether the reply reads, not at the values, so each row must differ from a
    // good reply in just the field it names.
    void kinds() {
        QFETCH(QString, reply);
        QFETCH(Json, payload);
        QFETCH(bool, reads);
        bool ok = false;
        if (reply == "engineer") ok = bool(qb::fromJson<crm::LeadListEngineerModel>(payload));
        else if (reply == "detail") ok = bool(qb::fromJson<crm::LeadDetailResponseModel>(payload));
        else if (reply == "list") ok = bool(qb::fromJson<crm::LeadListResponseModel>(payload));
        else if (reply == "export") ok = bool(qb::fromJson<ExportModelResponse>(payload));
        else if (reply == "document") ok = bool(qb::fromJson<crm::LeadDocumentResponseModel>(payload));
        else if (reply == "store") ok = bool(qb::fromJson<crm::LeadStoreResponseModel>(payload));
        QCOMPARE(ok, reads);
    }

    void engineerAndListWriteBack() {
        auto eng = qb::fromJson<crm::LeadListEngineerModel>(crm_samples::envelope(true, "Success", crm_samples::engineerList()));
        QVERIFY(eng && eng->data);
        const auto& row = eng->data->data[0];
        QCOMPARE(*row.countryId, qint64(62));
        // The upline's value is kept as raw JSON and compared as text, while the engineer's own
        // country_id is a real number.
        QVERIFY(row.upline->countryId == Json("62"));
        QCOMPARE(*row.upline->countryIdOld, qint64(62));
        const Json w = qb::toJson(row);
        QVERIFY(!w.contains("password_otp"));
        QCOMPARE(QString::fromStdString(w["date_of_birth"].dump()), QString("\"1984-07-19\""));

        // The two keys differ by one underscore only; both must be read into fields of their own
        // and written back under their own names.
        Json pivot = {{"role_id", "a"}, {"role__id", "b"}};
        auto fp = qb::fromJson<crm::engineer_list::FluffyPivot>(pivot);
        QCOMPARE(QString::fromStdString(qb::toJson(*fp).dump()), QString::fromStdString(pivot.dump()));

        auto list = qb::fromJson<crm::LeadListResponseModel>(crm_samples::envelope(
            true, "Success", crm_samples::leadPage({crm_samples::leadRow(0)}, 1, 50, 1, "http://x/")));
        QVERIFY(list && list->data && list->data->data.size() == 1);
        QCOMPARE(*list->data->data[0].leadNo, QString("LD-2026-0101"));
        QCOMPARE(list->data->data[0].histories.size(), qsizetype(1));
        QCOMPARE(list->data->meta->links.size(), qsizetype(3));

        // Reading takes a date with a time, but only the day is written back. An item without a
        // date still counts as an item and is written with a null one.
        auto doc = qb::fromJson<crm::LeadDocumentResponseModel>(Json{{"data", {{{"date", "2026-03-10T14:00:00Z"}}, Json::object()}}});
        QVERIFY(doc);
        const Json dw = qb::toJson(*doc);
        QVERIFY(dw["data"][0]["date"] == Json("2026-03-10"));
        QVERIFY(dw["data"][1]["date"].is_null());
    }

    void requestRecords() {
        // Even an empty request keeps its cost key with an empty list.
        QCOMPARE(QString::fromStdString(crm::CostsRequest{}.toMap().dump()), QString(R"({"cost":[]})"));
        // A missing item id is sent as null and its key is not left out. The quantity is text and
        // keeps its quotes. The comparison is of whole strings, so the order of the keys counts as
        // well.
        crm::CostList line{"Cost", std::nullopt, "12"};
        QCOMPARE(line.toJson(), QString(R"({"type":"Cost","item_id":null,"qty":"12"})"));
        // The roof's name becomes the key of the object, and an empty description is sent as an
        // empty text.
        crm::Roofs roof{"Roof 3", crm::Quantity{"550", "12", ""}};
        QCOMPARE(roof.toJson(), QString(R"({"Roof 3":{"wp":"550","pcs":"12","desc":""}})"));
        QCOMPARE(crm::CostsRequest{{line}}.toJson(),
                 QString(R"({"cost":[{"type":"Cost","item_id":null,"qty":"12"}]})"));
    }
};

QB_TEST(CrmRecordsTest)
#include "crm_records_test.moc"
