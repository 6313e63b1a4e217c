/*
 * Pins down which JSON bodies the reply records accept, which they refuse, and how a few values
 * arrive. The bodies are put together from shared fragments, energyReplyReads picks the record
 * type by a short kind name, and the table says for each body whether it reads. The remaining
 * tests look inside the decoded records and write one back to JSON. No server or service takes
 * part, so a failure here lies in the records or their decoding.
 */
#include "datalayers/models/systemdata/chart_excess_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "datalayers/models/systemdata/chart_source_enjoy_model.h"
#include "datalayers/models/systemdata/cr_list.h"
#include "datalayers/models/systemdata/power_detail_response_model.h"
#include "datalayers/models/systemdata/pr_list.h"
#include "datalayers/models/systemdata/system_data_details_model.h"
#include "datalayers/models/systemdata/verify_user_model.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;

namespace {

// Whether `body` reads as reply `kind`.
bool energyReplyReads(const QString& kind, const QByteArray& body) {
    // Only acceptance is reported: the decoder's result is true when it holds a record. The values
    // inside are left to the tests further down.
    if (kind == u"harvest") return bool(qb::fromJsonBytes<systemdata::ChartHarvestResponse>(body));
    if (kind == u"source") return bool(qb::fromJsonBytes<systemdata::ChartSourceEnjoyResponse>(body));
    if (kind == u"excess") return bool(qb::fromJsonBytes<systemdata::ChartExcessResponse>(body));
    if (kind == u"details") return bool(qb::fromJsonBytes<systemdata::SystemDataDetailsResponse>(body));
    if (kind == u"cr") return bool(qb::fromJsonBytes<systemdata::CrListResponse>(body));
    if (kind == u"pr") return bool(qb::fromJsonBytes<systemdata::PrListResponse>(body));
    if (kind == u"verify") return bool(qb::fromJsonBytes<systemdata::VerifyUserResponse>(body));
    if (kind == u"power") return bool(qb::fromJsonBytes<systemdata::PowerDetailResponseModel>(body));
    // Ends the whole program, so a misspelled kind cannot pass for a body that does not read in a
    // row that expects false.
    qFatal("unknown reply kind");
}

// A fragment without the outer braces, to be wrapped by energyWith. Its points carry no dateTime
// and the body still reads, so that member is optional, unlike the energy value.
const char* const kSourceData =
    R"("data":{"header":{"sumEnjoy":3},"chartEnjoy":[{"energyMeterKwh":1}],)"
    R"("headerSource":{"import":1,"sunDirect":2,"genset":0,"store":0.5},"chartSource":[{"importKwh":1,"sunDirect":0}]})";
const char* const kExcessData = R"("data":{"header":{"sumExcess":4},"chartExcess":[{"excessKwh":4}]})";
// A complete object with its own braces, unlike the two fragments above, because detailsWithout
// parses it on its own.
const char* const kDetails =
    R"({"capacity":12,"activeSince":"05/03/2021","todayHarvestEnergy":3,"totalHarvestEnergy":900,)"
    R"("plnPrice":1444.7,"savingToday":4334,"savingSinceSystemActivation":1300230})";

// The two parts are joined as they are, so a head that is not empty has to end with a comma. The
// head "message":null, gives {"message":null,"data":{...}}.
QByteArray energyWith(const char* head, const char* tail) {
    return QByteArray("{") + head + tail + "}";
}

// Parses the whole details, drops one member and writes the rest below "data". Erasing a key that
// is not there does nothing, so a misspelled key would leave the body whole and turn an expected
// refusal into a failure.
QByteArray detailsWithout(const char* key) {
    Json d = Json::parse(kDetails);
    d.erase(key);
    return QByteArray::fromStdString(Json{{"success", true}, {"data", d}}.dump());
}

}  // namespace

class SystemDataRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // A refused row is best read beside its accepted neighbour. "source empty lists" reads and
    // "source without store" does not, and the only difference is the store member, so the verdict
    // belongs to that member.
    void decodeTable_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        // The source record insists on a message object: the next two rows show that leaving it
        // out and sending null are both refused. Further rows send an empty object, which is
        // enough.
        QTest::newRow("source whole") << "source" << energyWith(R"("message":{"text":"ok"},)", kSourceData) << true;
        QTest::newRow("source without message") << "source" << energyWith("", kSourceData) << false;
        QTest::newRow("source message null") << "source" << energyWith(R"("message":null,)", kSourceData) << false;
        QTest::newRow("source without data") << "source" << QByteArray(R"({"message":{"text":"x"}})") << false;
        QTest::newRow("source without chartEnjoy")
            << "source"
            << QByteArray(R"({"message":{},"data":{"header":{"sumEnjoy":3},"headerSource":{"import":1,"sunDirect":2,"genset":0,"store":0},"chartSource":[]}})")
            << false;
        // An empty list is a valid chart, while the row above shows that leaving the list out is
        // not.
        QTest::newRow("source empty lists")
            << "source"
            << QByteArray(R"({"message":{},"data":{"header":{"sumEnjoy":0},"chartEnjoy":[],"headerSource":{"import":1,"sunDirect":2,"genset":0,"store":0},"chartSource":[]}})")
            << true;
        QTest::newRow("source without store")
            << "source"
            << QByteArray(R"({"message":{},"data":{"header":{"sumEnjoy":0},"chartEnjoy":[],"headerSource":{"import":1,"sunDirect":2,"genset":0},"chartSource":[]}})")
            << false;
        // The point has only its time. One such point makes the whole reply unreadable; it is not
        // skipped.
        QTest::newRow("enjoy point without value")
            << "source"
            << QByteArray(R"({"message":{},"data":{"header":{"sumEnjoy":0},"chartEnjoy":[{"dateTime":"1"}],"headerSource":{"import":1,"sunDirect":2,"genset":0,"store":0},"chartSource":[]}})")
            << false;
        // The text within the message may be null, although the message itself may not.
        QTest::newRow("excess whole") << "excess" << energyWith(R"("message":{"text":null},)", kExcessData) << true;
        QTest::newRow("excess without message") << "excess" << energyWith("", kExcessData) << false;
        QTest::newRow("excess message null") << "excess" << energyWith(R"("message":null,)", kExcessData) << false;
        // Text is not converted to a number, even when it holds nothing but digits.
        QTest::newRow("excess point as text")
            << "excess" << QByteArray(R"({"message":{},"data":{"header":{"sumExcess":4},"chartExcess":[{"excessKwh":"5"}]}})") << false;
        // No message and no success flag: the details record needs neither, unlike the source and
        // excess records.
        QTest::newRow("details whole") << "details" << QByteArray("{\"data\":") + kDetails + "}" << true;
        // The price is required once data is present, while capacity and today's harvest in the
        // next two rows may be missing.
        QTest::newRow("details without plnPrice") << "details" << detailsWithout("plnPrice") << false;
        QTest::newRow("details without capacity") << "details" << detailsWithout("capacity") << true;
        QTest::newRow("details without today") << "details" << detailsWithout("todayHarvestEnergy") << true;
        // Without data the reply still reads, so a caller has to test data before using it.
        QTest::newRow("details without data") << "details" << QByteArray(R"({"success":false})") << true;
        QTest::newRow("chart value text") << "harvest" << QByteArray(R"({"data":{"chart":[{"dataKwh":"5"}]}})") << false;
        // The harvest record is the lenient one: success alone and an empty data object both read.
        // Only a value of the wrong type, as in the row above, is refused.
        QTest::newRow("harvest success alone") << "harvest" << QByteArray(R"({"success":true})") << true;
        QTest::newRow("harvest empty data") << "harvest" << QByteArray(R"({"data":{}})") << true;
        QTest::newRow("sites 2") << "cr" << QByteArray(R"({"data":[{"sites":2}]})") << true;
        // The site count must be written as an integer. The parser keeps 2.0 as a floating-point
        // number, and that is refused although it equals 2.
        QTest::newRow("sites 2.0") << "cr" << QByteArray(R"({"data":[{"sites":2.0}]})") << false;
        QTest::newRow("cr without data") << "cr" << QByteArray(R"({"success":true})") << true;
        // In the project list the capacity is text, so 12.5 is refused and "12.5" reads. The
        // details record takes its capacity as a number.
        QTest::newRow("project capacity number") << "pr" << QByteArray(R"({"data":[{"capacity":12.5}]})") << false;
        QTest::newRow("project capacity text") << "pr" << QByteArray(R"({"data":[{"capacity":"12.5"}]})") << true;
        QTest::newRow("verify message text") << "verify" << QByteArray(R"({"success":true,"message":"ok"})") << true;
        // Here the message is plain text, the reverse of the source and excess replies, so one
        // message shape cannot serve all records.
        QTest::newRow("verify message object") << "verify" << QByteArray(R"({"message":{"text":"ok"}})") << false;
        // Each member of a live frame is optional, but one that is present must have its type: the
        // daily value in the next row is a number where text is expected. The online status is the
        // exception and takes any JSON.
        QTest::newRow("power empty") << "power" << QByteArray("{}") << true;
        QTest::newRow("power daily value number") << "power" << QByteArray(R"({"daily":{"value":5,"unit":"kWh"}})") << false;
        QTest::newRow("power online any") << "power" << QByteArray(R"({"status":{"online":"yes"}})") << true;
    }
    void decodeTable() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        QCOMPARE(energyReplyReads(kind, body), reads);
    }

    // Decimal members accept JSON integers: 5 is read as 5.0. The reverse does not hold, as the
    // row for 2.0 sites shows.
    void integersReadAsDecimals() {
        const auto r = qb::fromJsonBytes<systemdata::ChartExcessResponse>(
            energyWith(R"("message":{},)", R"("data":{"header":{"sumExcess":5},"chartExcess":[{"excessKwh":5}]})"));
        QVERIFY(r);
        QCOMPARE(*r->data->chartExcess->at(0).excessKwh, 5.0);
        QCOMPARE(*r->data->header->sumExcess, 5.0);
    }

    // The names in the frame differ from the field names: project_id becomes projectId,
    // pv_input_total_power becomes pvInputTotalPower, and "U" below grid becomes u. Measured
    // values stay text, so "230.1" is compared as written.
    void powerFrameReadsEveryMember() {
        const auto frame = qb::fromJsonBytes<systemdata::PowerDetailResponseModel>(
            R"({"project_id":"PV0012A","capacity":48,"status":{"inverter":"0","online":1},"ts":"2024-03-05T10:00:00+07:00",)"
            R"("grid":{"power":{"value":"1.5","unit":"kW"},"U":{"voltage":{"value":"230.1","unit":"V"}}},)"
            R"("pv_input_total_power":{"value":"12.25","unit":"kW"},"pv":{"power":{"value":"12","unit":"kW"}}})");
        QVERIFY(frame);
        QCOMPARE(*frame->projectId, QString("PV0012A"));
        QCOMPARE(*frame->status->inverter, QString("0"));
        // The status is kept as raw JSON, so it is compared with a JSON number and not with an int
        // or a bool.
        QCOMPARE(frame->status->online, Json(1));
        QCOMPARE(*frame->grid->u->voltage->value, QString("230.1"));
        // The frame has "U" but no "V" below grid, and the absent one stays empty without spoiling
        // the rest.
        QVERIFY(!frame->grid->v);
        QCOMPARE(*frame->pvInputTotalPower->value, QString("12.25"));
        QCOMPARE(*frame->ts, QString("2024-03-05T10:00:00+07:00"));
        const auto empty = qb::fromJsonBytes<systemdata::PowerDetailResponseModel>("{}");
        // An empty frame is a record with nothing in it, so each of these members has to be tested
        // before it is followed.
        QVERIFY(empty && !empty->projectId && !empty->status && !empty->grid && empty->capacity == std::nullopt);
    }

    // Reads a body, writes the record and reads the result again. The last step matters most: it
    // passes only if writing kept each member that reading requires.
    void writesBackWhatItRead() {
        const QByteArray body = energyWith(R"("success":true,"message":{"text":"ok"},)", kSourceData);
        const auto r = qb::fromJsonBytes<systemdata::ChartSourceEnjoyResponse>(body);
        QVERIFY(r);
        const Json written = qb::toJson(*r);
        QCOMPARE(written["data"]["headerSource"]["store"].get<double>(), 0.5);
        QCOMPARE(written["data"]["chartEnjoy"].size(), std::size_t(1));
        QVERIFY(qb::fromJson<systemdata::ChartSourceEnjoyResponse>(written));
    }
};

QB_TEST(SystemDataRecordsTest)

#include "system_data_records_test.moc"
