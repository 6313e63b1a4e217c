/*
 * Feeds small JSON replies to the CRM reply models and checks which ones read, what they then hold
 * and what they write back. fromJson gives an empty result when a value has the wrong type, and
 * toJson turns a reply that was read into JSON again. typing and samplesRoundTrip choose their
 * model by a name that roundTrip maps to a type; the other tests call the models directly, because
 * they look into a particular one. No back end is involved, and no test depends on another.
 */
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/other_detail.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;

namespace {

// Reads `body` as the named reply and writes it back; nothing when the reply fails.
std::optional<Json> roundTrip(const QString& reply, const Json& body) {
    // Generic because every model's fromJson returns a different type; all they need to share is a
    // test for emptiness and a toJson.
    auto via = [&](auto decoded) -> std::optional<Json> {
        if (!decoded) return std::nullopt;
        return decoded->toJson();
    };
    // The names are matched as plain text, so they must be the same as those in typing_data and in
    // the keys of surveysamples::replies().
    if (reply == "building list") return via(crm::LeadBuildingListResponseModel::fromJson(body));
    if (reply == "building detail") return via(crm::LeadBuildingDetailResponseModel::fromJson(body));
    if (reply == "contact persons") return via(crm::LeadContactEngineerLeadListResponseModel::fromJson(body));
    if (reply == "calculation") return via(crm::LeadBuildingSubcategoryCalculationDetailResponseModel::fromJson(body));
    if (reply == "others") return via(crm::LeadBuildingSubcategoryOtherDetailResponse::fromJson(body));
    if (reply == "added image") return via(crm::AddImageResponseModel::fromJson(body));
    if (reply == "connection list") return via(crm::ConnectionListResponseModel::fromJson(body));
    if (reply == "connection technical data")
        return via(crm::LeadConnectionDetailTechnicalSpesificationResponseModel::fromJson(body));
    if (reply == "yearly enjoy") return via(crm::LeadConnectionDetailYearEnjoyResponseModel::fromJson(body));
    if (reply == "bill list") return via(crm::LeadConnectionDetailBillResponseModel::fromJson(body));
    if (reply == "bill") return via(crm::LeadConnectionEditDetailBillResponseModel::fromJson(body));
    if (reply == "connection add") return via(crm::ConnectionAddResponseModel::fromJson(body));
    if (reply == "rates") return via(crm::RateResponseModel::fromJson(body));
    // Ends the whole run on an unknown name. Returning nothing instead would let a misspelt name
    // pass in every row that expects the reply to be refused.
    qFatal("unknown reply");
}

Json envelope(const Json& data) {
    return {{"status", true}, {"message", "ok"}, {"data", data}};
}
// A paged reply with a single row, found at data.data[0]; envelope() alone puts the record
// directly under "data".
Json page(const Json& row) {
    return envelope({{"data", Json::array({row})}});
}

}  // namespace

class SurveyRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // One value under one key, in the replies whose typing differs.
    void typing_data() {
        // The body travels as dumped text and is parsed again in the test, so the table holds
        // plain Qt types and the model sees what a parser would deliver.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        auto row = [](const char* name, const char* reply, const Json& body, bool reads) {
            QTest::newRow(name) << QString(reply) << QByteArray::fromStdString(body.dump()) << reads;
        };
        // An integer reads; the text "2" and the fraction 2.0 do not, even though all three have
        // the same numeric value. The dump keeps the decimal point of 2.0, so it arrives as a
        // fraction.
        row("yei_ds 2 in the list", "connection list", page({{"yei_ds", 2}}), true);
        row("yei_ds \"2\" in the list", "connection list", page({{"yei_ds", "2"}}), false);
        row("yei_ds 2.0 in the list", "connection list", page({{"yei_ds", 2.0}}), false);
        row("yei_ds 0 in the yearly enjoy", "yearly enjoy", envelope({{"yei_ds", 0}}), true);
        row("yei_ds \"2\" in the yearly enjoy", "yearly enjoy", envelope({{"yei_ds", "2"}}), false);
        // The same key is typed differently by reply: a number is accepted here, but refused in
        // the connection list further down.
        row("yei_amount_uom number in the technical data", "connection technical data",
            envelope({{"yei_amount_uom", 5}}), true);
        row("fi_amount_uom object in the yearly enjoy", "yearly enjoy", envelope({{"fi_amount_uom", {{"u", 1}}}}),
            true);
        row("yei_amount_uom number in the list", "connection list", page({{"yei_amount_uom", 5}}), false);
        // Here the yearly enjoy is the strict one: it refuses a number in the rate's updated_by,
        // while the technical data and the list accept it.
        row("rate updated_by number in the technical data", "connection technical data",
            envelope({{"rate", {{"updated_by", 3}}}}), true);
        row("rate updated_by number in the yearly enjoy", "yearly enjoy", envelope({{"rate", {{"updated_by", 3}}}}),
            false);
        row("rate updated_by number in the list", "connection list", page({{"rate", {{"updated_by", 3}}}}), true);
        // The rate inside a connection refuses a number here, while the rate list's own row
        // accepts one. Sharing one rate type between the two replies would break one of these
        // rows.
        row("rate power_limit_max_uom number in the list", "connection list",
            page({{"rate", {{"power_limit_max_uom", 1}}}}), false);
        row("power_limit_max_uom number in the rates", "rates", page({{"power_limit_max_uom", 1}}), true);
        row("connection id number", "connection list", page({{"id", 7}}), false);
        // An empty object is no substitute for an empty array. Leaving the key out is fine, as
        // writesEveryKeyInOrder shows.
        row("image_connections object", "connection list", page({{"image_connections", Json::object()}}), false);
        row("picture project_connection_id number", "connection list",
            page({{"grid_connection", {{"project_connection_id", 4}}}}), false);
        // Whole numbers only: 75 reads, while 75.5 and "75" make the whole list fail instead of
        // being rounded or converted.
        row("progress_buildings 75", "building list", page({{"progress_buildings", 75}}), true);
        row("progress_buildings 75.5", "building list", page({{"progress_buildings", 75.5}}), false);
        row("progress_buildings \"75\"", "building list", page({{"progress_buildings", "75"}}), false);
        // The building list does not look into its images: a number, a text and an object may be
        // mixed, as long as they stand in an array.
        row("building images of any shape", "building list", page({{"images", {1, "a", {{"x", nullptr}}}}}), true);
        row("building images an object", "building list", page({{"images", {{"x", 1}}}}), false);
        row("project priority text", "building detail", envelope({{"project", {{"priority", "1"}}}}), false);
        row("project self_survey_flag 1", "building list", page({{"project", {{"self_survey_flag", 1}}}}), false);
        row("project project_id any", "building detail", envelope({{"project", {{"project_id", 9}}}}), true);
        // Braces decide the shape: a key and value in one more pair of braces make an object, and
        // in two more an array holding that object. Dropping a pair here would test the wrong
        // thing, and the row could still pass as refused.
        row("picture building_id number", "building detail", envelope({{"images", {{{"building_id", 3}}}}}), false);
        // Accepted in the building detail's picture but refused in the calculation's picture
        // below, so the two picture types are not interchangeable.
        row("picture calculation_id number in the detail", "building detail",
            envelope({{"images", {{{"calculation_id", 3}}}}}), true);
        // The other way round from progress_buildings: this figure must come as text, so "550"
        // reads and 550 does not. The same goes for pcs and inventer_qty below.
        row("roof wp \"550\"", "calculation", envelope({{"roofs", {{{"wp", "550"}}}}}), true);
        row("roof wp 550", "calculation", envelope({{"roofs", {{{"wp", 550}}}}}), false);
        row("roof pcs 12", "calculation", envelope({{"roofs", {{{"pcs", 12}}}}}), false);
        row("cable inventer_qty 2", "calculation", envelope({{"cables", {{{"inventer_qty", 2}}}}}), false);
        row("calculation picture calculation_id number", "calculation",
            envelope({{"images", {{{"calculation_id", 3}}}}}), false);
        // A number as connection id and an array as updated_by both read here, although the
        // picture in the connection list refuses a number for the same id.
        row("calculation picture project_connection_id number", "calculation",
            envelope({{"images", {{{"project_connection_id", 3}, {"updated_by", {1}}}}}}), true);
        // This reply carries an array directly under "data", so a single object is refused even
        // with a valid id.
        row("others data an object", "others", envelope({{"id", "1"}}), false);
        // A null under "files" does not make the entry fail.
        row("others files null", "others", envelope({{{"files", nullptr}}}), true);
        row("contact phone number", "contact persons", page({{"phone", 812}}), false);
        row("contact updated_by object", "contact persons", page({{"updated_by", {{"id", 1}}}}), true);
        // Each row has to be an object; one plain text among the contacts fails the whole reply.
        row("contact row a string", "contact persons", envelope({{"data", {"x"}}}), false);
        row("bill rate_id number", "bill list", page({{"rate_id", 4}, {"updated_by", "x"}}), true);
        // The bill list keeps the date as text and takes "March". The single bill parses it, so
        // the same text makes that reply fail in the next row.
        row("bill list bill_date any text", "bill list", page({{"bill_date", "March"}}), true);
        row("bill bill_date no date", "bill", envelope({{"bill_date", "March"}}), false);
        // The digits would form a date, but only text is parsed.
        row("bill bill_date number", "bill", envelope({{"bill_date", 20250301}}), false);
        row("added image id number", "added image", envelope({{"id", 5}}), false);
        row("connection add id number", "connection add", envelope({{"id", 5}}), false);
        // Built without envelope(), which would set the status to a real boolean; the text "true"
        // is refused.
        row("status text", "rates", {{"status", "true"}}, false);
    }
    void typing() {
        QFETCH(QString, reply);
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        QCOMPARE(bool(roundTrip(reply, Json::parse(body.toStdString()))), reads);
    }

    // Every sample reply reads, and what is written back reads again to the same JSON.
    void samplesRoundTrip_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QByteArray>("body");
        for (const auto& [reply, body] : surveysamples::replies())
            QTest::newRow(qPrintable(reply)) << reply << QByteArray::fromStdString(body.dump());
    }
    void samplesRoundTrip() {
        QFETCH(QString, reply);
        QFETCH(QByteArray, body);
        // The first writing may differ from the sample, since unknown keys are dropped and absent
        // ones are filled in. The sample is therefore not compared itself; the first and the
        // second writing are.
        const auto once = roundTrip(reply, Json::parse(body.toStdString()));
        QVERIFY(once);
        const auto twice = roundTrip(reply, *once);
        QVERIFY(twice);
        // Comparing the dumped text also catches a change in the order of the keys.
        QCOMPARE(QString::fromStdString(twice->dump()), QString::fromStdString(once->dump()));
    }

    void writesEveryKeyInOrder() {
        // The unknown "zz" is sent ahead of "id", so "id" coming first shows that the order is the
        // model's and not the sender's.
        auto reply = crm::ConnectionListResponseModel::fromJson(page({{"zz", 1}, {"id", "1"}}));
        QVERIFY(reply);
        const Json row = reply->toJson()["data"]["data"][0];
        // Only "id" was known in the row sent, yet all 22 keys are written. A key added to the
        // model or removed from it has to change this number.
        QCOMPARE(row.size(), size_t(22));
        QCOMPARE(QString::fromStdString(row.begin().key()), QString("id"));
        // Absent values take one of two forms when written: a single value or a nested record such
        // as "rate" becomes null, and a list becomes an empty array.
        QVERIFY(row["yei_ds"].is_null());
        QVERIFY(row["image_connections"].is_array() && row["image_connections"].empty());
        QVERIFY(!row.contains("zz"));
        QCOMPARE(reply->toJson()["data"]["data"][0]["rate"], Json(nullptr));

        // The yearly enjoy's picture has no connection key; the list's has eleven.
        auto detail = crm::LeadConnectionDetailYearEnjoyResponseModel::fromJson(
            envelope({{"project", {{"image_connections", {{{"id", "1"}}}}}}}));
        QVERIFY(detail);
        QCOMPARE(detail->toJson()["data"]["project"]["image_connections"][0].size(), size_t(10));
        // The project of the yearly enjoy writes 38 keys and that of the building list 44, so the
        // two replies have project types of their own.
        QCOMPARE(detail->toJson()["data"]["project"].size(), size_t(38));
        auto building = crm::LeadBuildingListResponseModel::fromJson(page({{"project", Json::object()}}));
        QCOMPARE(building->toJson()["data"]["data"][0]["project"].size(), size_t(44));
    }

    void emptyAndFalseReplies() {
        // A false status with null data is a valid reply. The caller gets the message from it,
        // while an empty result is left for bodies that do not fit the types.
        auto failed = crm::LeadBuildingDetailResponseModel::fromJson(
            {{"status", false}, {"message", "Building not found"}, {"data", nullptr}});
        QVERIFY(failed);
        QCOMPARE(failed->status, std::optional<bool>(false));
        QCOMPARE(*failed->message, QString("Building not found"));
        QVERIFY(!failed->data);

        // An empty data object still counts as data: the record exists, and its three missing
        // lists read as empty and are written as [].
        auto calculation = crm::LeadBuildingSubcategoryCalculationDetailResponseModel::fromJson(envelope(Json::object()));
        QVERIFY(calculation && calculation->data);
        const Json written = calculation->toJson()["data"];
        for (const char* key : {"roofs", "cables", "images"}) QCOMPARE(written[key], Json::array());

        // A page without rows reads as an empty list, while the absent links and meta stay unset,
        // so the two cases can be told apart.
        auto contacts = crm::LeadContactEngineerLeadListResponseModel::fromJson(envelope(Json::object()));
        QVERIFY(contacts && contacts->data && contacts->data->data.isEmpty());
        QVERIFY(!contacts->data->links && !contacts->data->meta);

        // Null given for a list is handled like an absent one: it comes back as [] and not as
        // null.
        auto rates = crm::RateResponseModel::fromJson(envelope({{"meta", {{"links", nullptr}}}}));
        QVERIFY(rates && rates->data->data.isEmpty());
        QCOMPARE(rates->toJson()["data"]["meta"]["links"], Json::array());
    }

    void billTotals() {
        // Four bills with gaps: "wbp" stands only in the first, the last has a null "lwbp", and
        // none has an amount in rupiah.
        auto reply = crm::LeadConnectionDetailBillResponseModel::fromJson(envelope(
            {{"data",
              {{{"lwbp", "150.00"}, {"wbp", "10.00"}}, {{"lwbp", "120.00"}}, {{"lwbp", "0.00"}}, {{"lwbp", nullptr}}}}}));
        QVERIFY(reply);
        const auto& bills = reply->data->data;
        // 150 + 120 + 0 = 270; the null in the fourth bill is passed over.
        QCOMPARE(crm::bill_list::billTotal(bills, &crm::bill_list::Datum::lwbp), std::optional<qint64>(270));
        QCOMPARE(crm::bill_list::billTotal(bills, &crm::bill_list::Datum::wbp), std::optional<qint64>(10));
        // No bill has this value, and the total is 0 rather than nothing. An empty result is kept
        // for values that cannot be added.
        QCOMPARE(crm::bill_list::billTotal(bills, &crm::bill_list::Datum::amountIdr), std::optional<qint64>(0));
        // A copy, so the bills inside the reply stay as they were read.
        auto odd = bills;
        odd[1].lwbp = "1.001";
        // With "1.001" in place of "120.00" there is no total at all, not the 150 that the other
        // bills would give. One unusable text spoils the sum, while a null does not.
        QCOMPARE(crm::bill_list::billTotal(odd, &crm::bill_list::Datum::lwbp), std::nullopt);
    }

    void singleBillDate_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QDateTime>("read");
        QTest::addColumn<QString>("written");
        // A date without a time reads as midnight.
        QTest::newRow("date alone") << "2025-03-01" << QDateTime(QDate(2025, 3, 1), QTime(0, 0)) << "2025-03-01";
        QTest::newRow("with a time") << "2025-03-01 14:25:09" << QDateTime(QDate(2025, 3, 1), QTime(14, 25, 9))
                                     << "2025-03-01";
        // The year has to keep its leading zero when written: 999 comes back as "0999". The time
        // 08:00 is read but not written, as in the row above.
        QTest::newRow("year below 1000") << "0999-12-31T08:00:00" << QDateTime(QDate(999, 12, 31), QTime(8, 0))
                                         << "0999-12-31";
    }
    void singleBillDate() {
        QFETCH(QString, sent);
        QFETCH(QDateTime, read);
        QFETCH(QString, written);
        auto reply = crm::LeadConnectionEditDetailBillResponseModel::fromJson(
            envelope({{"bill_date", sent.toStdString()}, {"lwbp", "150.00"}}));
        QVERIFY(reply && reply->data && reply->data->billDate);
        // Date and time are compared separately, so the time zone attached to the value plays no
        // part.
        QCOMPARE(reply->data->billDate->at.date(), read.date());
        QCOMPARE(reply->data->billDate->at.time(), read.time());
        QCOMPARE(QString::fromStdString(reply->toJson()["data"]["bill_date"].get<std::string>()), written);

        // An absent date is no error: null reads as unset and is written as null. This does not
        // depend on the table row, so it simply repeats for each.
        auto none = crm::LeadConnectionEditDetailBillResponseModel::fromJson(envelope({{"bill_date", nullptr}}));
        QVERIFY(none && !none->data->billDate);
        QVERIFY(none->toJson()["data"]["bill_date"].is_null());
    }

    void anyValuesKeptUnchanged() {
        // An object holding an array of an integer, a fraction, a text and a null, so a conversion
        // at any depth would show up in the comparison.
        const Json odd = {{"k", {1, 2.5, "x", nullptr}}};
        auto reply = crm::ConnectionListResponseModel::fromJson(page(
            {{"project", {{"propose_at", odd}, {"address", 3}, {"project_no", "P-1"}, {"bid_no", true}}},
             {"grid_connection", {{"updated_by", odd}}}}));
        QVERIFY(reply);
        const Json row = reply->toJson()["data"]["data"][0];
        // The nested value must come back whole, under the project as well as under the grid
        // connection.
        QCOMPARE(row["project"]["propose_at"], odd);
        // Untyped keys keep the JSON type they arrived with: 3 stays a number and true stays a
        // boolean, neither being turned into text.
        QCOMPARE(row["project"]["address"], Json(3));
        QCOMPARE(row["project"]["bid_no"], Json(true));
        QCOMPARE(row["grid_connection"]["updated_by"], odd);
    }
};

QB_TEST(SurveyRecordsTest)
#include "survey_records_test.moc"
