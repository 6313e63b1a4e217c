/*
 * Checks how JSON is turned into typed records and back. A local record with a field of many kinds
 * goes through the readers and the writer, and the paged and settings models then go through the
 * same path with bodies shaped like server replies. A read gives a result that is tested for truth
 * before its fields are used, and one value of the wrong kind makes the whole read fail. The
 * data-driven tests pair a _data table with a method of the same name, which Qt Test runs once per
 * row.
 */
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/settingadmin/master_list_response.h"
#include "platform/record.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;

namespace {
// One record that mixes optional scalars, a free-form value, a date and two lists, so a single
// type serves the reading and writing tests. The fields tuple ties each JSON key to its member,
// and its order is the order of the keys in the written text.
struct Sample {
    std::optional<QString> name;
    std::optional<qint64> count;
    std::optional<bool> status;
    // Not wrapped in an optional: an absent key leaves it as JSON null, so absence and an explicit
    // null look the same here.
    qb::Any extra;
    std::optional<QDateTime> at;
    QList<PageLink> links;
    QList<QString> tags;
    static constexpr auto fields = std::tuple{
        qb::field("name", &Sample::name),   qb::field("count", &Sample::count), qb::field("status", &Sample::status),
        qb::field("extra", &Sample::extra), qb::field("at", &Sample::at),       qb::field("links", &Sample::links),
        qb::field("tags", &Sample::tags)};
};
}  // namespace

class RecordTest : public QObject {
    Q_OBJECT
private slots:
    // An absent key is not an error. Optionals stay unset, the free value is null and the lists
    // are empty, so code that walks a list needs no check for its presence.
    void emptyObjectLeavesEverythingAbsent() {
        auto r = qb::fromJson<Sample>(Json::object());
        QVERIFY(r);
        QVERIFY(!r->name && !r->count && !r->status && !r->at);
        QVERIFY(r->extra.is_null());
        QVERIFY(r->links.isEmpty() && r->tags.isEmpty());
    }

    // Each row is a whole document and whether the read should succeed. Kinds are matched
    // strictly: 1 is no bool, and "2" is no integer.
    void reading_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("status true") << R"({"status": true})" << true;
        QTest::newRow("status as 1") << R"({"status": 1})" << false;
        QTest::newRow("status as text") << R"({"status": "true"})" << false;
        // Null is accepted in place of a list, while the next two rows show that an object, or an
        // array holding a non-object, is not.
        QTest::newRow("null list") << R"({"links": null})" << true;
        QTest::newRow("list as object") << R"({"links": {}})" << false;
        QTest::newRow("list item not object") << R"({"links": [1]})" << false;
        QTest::newRow("integer") << R"({"count": 2})" << true;
        // A number written with a decimal point counts as real even when its value is whole, and
        // so does the exponent form 2e0 further down.
        QTest::newRow("integer as 2.0") << R"({"count": 2.0})" << false;
        QTest::newRow("integer as text") << R"({"count": "2"})" << false;
        QTest::newRow("integer with exponent") << R"({"count": 2e0})" << false;
        QTest::newRow("message as object") << R"({"name": {"email": ["taken"]}})" << false;
        QTest::newRow("unknown keys ignored") << R"({"whatever": [1, {"x": 2}]})" << true;
        QTest::newRow("any takes object") << R"({"extra": {"a": [1, 2.5, null]}})" << true;
        QTest::newRow("bad date") << R"({"at": "yesterday"})" << false;
        // The wrong kind sits two levels down, in a list item's own field. The read fails as a
        // whole instead of dropping the item or leaving its field unset.
        QTest::newRow("nested wrong kind fails all") << R"({"links": [{"active": "yes"}]})" << false;
        QTest::newRow("top level array") << R"([])" << false;
    }
    void reading() {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        auto r = qb::fromJsonBytes<Sample>(json.toUtf8());
        QCOMPARE(bool(r), ok);
    }

    void anyKeepsValueUnchanged_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("integer") << "42";
        QTest::newRow("real") << "2.5";
        // Key b stands before a on purpose: the test compares text, so a writer that sorted the
        // keys would fail this row.
        QTest::newRow("object") << R"({"b":1,"a":[true,null]})";
        QTest::newRow("null") << "null";
        QTest::newRow("text") << R"("x")";
    }
    void anyKeepsValueUnchanged() {
        QFETCH(QString, value);
        // The row's value is spliced in as raw JSON, which is why the text row carries its own
        // quotes.
        const Json in = Json::parse(("{\"extra\":" + value + "}").toStdString());
        auto r = qb::fromJson<Sample>(in);
        QVERIFY(r);
        QCOMPARE(QString::fromStdString(qb::toJson(*r)["extra"].dump()), value);
    }

    void dateTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDate d(2024, 3, 5);
        // A date without a time reads as midnight local time, not UTC.
        QTest::newRow("date alone") << "2024-03-05" << QDateTime(d, QTime(0, 0));
        QTest::newRow("T and Z") << "2024-03-05T10:20:30Z" << QDateTime(d, QTime(10, 20, 30), QTimeZone::utc());
        QTest::newRow("t and z") << "2024-03-05t10:20:30z" << QDateTime(d, QTime(10, 20, 30), QTimeZone::utc());
        QTest::newRow("space local") << "2024-03-05 10:20:30" << QDateTime(d, QTime(10, 20, 30));
        QTest::newRow("one digit fraction") << "2024-03-05T10:20:30.5Z" << QDateTime(d, QTime(10, 20, 30, 500), QTimeZone::utc());
        // QDateTime holds milliseconds, so of .123456789 just 123 ms is left.
        QTest::newRow("nine digit fraction") << "2024-03-05T10:20:30.123456789Z"
                                             << QDateTime(d, QTime(10, 20, 30, 123), QTimeZone::utc());
        // The offset is given to QTimeZone in seconds east of UTC: 7 * 3600 = 25200, so 10:20:30
        // there is 03:20:30 UTC.
        QTest::newRow("positive offset") << "2024-03-05T10:20:30+07:00" << QDateTime(d, QTime(10, 20, 30), QTimeZone(7 * 3600));
        // West of UTC is negative, minutes included: -(18000 + 1800) = -19800 seconds, so the
        // instant is 15:50:30 UTC.
        QTest::newRow("negative offset no colon") << "2024-03-05T10:20:30-0530"
                                                  << QDateTime(d, QTime(10, 20, 30), QTimeZone(-(5 * 3600 + 1800)));
        QTest::newRow("minutes only") << "2024-03-05T10:20" << QDateTime(d, QTime(10, 20));
    }
    void dateTimes() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        auto r = qb::fromJson<Sample>(Json{{"at", text.toStdString()}});
        QVERIFY2(r && r->at, qPrintable(text));
        // Instants are compared, not date, time and zone apart, so the test does not fix which
        // zone the parsed value carries.
        QCOMPARE(r->at->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    void toJsonWritesDeclaredOrderAndNulls() {
        Sample s;
        // Set in the reverse of the declared order, to show that the output follows the fields
        // tuple. Unset optionals are written as null and empty lists as [], so no key is left out.
        s.count = 3;
        s.name = "n";
        QCOMPARE(QString::fromStdString(qb::toJson(s).dump()),
                 QString(R"({"name":"n","count":3,"status":null,"extra":null,"at":null,"links":[],"tags":[]})"));
        GlobalResponse g;
        g.message = "ok";
        QCOMPARE(QString::fromStdString(g.toJson().dump()), QString(R"({"status":null,"message":"ok"})"));
    }

    void pagedList() {
        using Page = Envelope<PagedList<settingadmin::CostumerGroupDatum>>;
        // The reply has neither rows nor links. Both lists must come out empty and the read must
        // still succeed, since a page without rows is a valid answer.
        auto noRows = qb::fromJsonBytes<Page>(R"({"status":true,"data":{"meta":{"current_page":1}}})");
        QVERIFY(noRows && noRows->data);
        QVERIFY(noRows->data->data.isEmpty());
        QVERIFY(noRows->data->meta && noRows->data->meta->links.isEmpty());
        QCOMPARE(*noRows->data->meta->currentPage, 1);

        // A null url leaves the optional unset, and the label keeps its HTML entity as it came:
        // nothing is decoded on reading.
        auto linkNull = qb::fromJsonBytes<PageMeta>(R"({"links":[{"url":null,"label":"&laquo; Previous","active":false}]})");
        QVERIFY(linkNull);
        QVERIFY(!linkNull->links[0].url);
        QCOMPARE(*linkNull->links[0].label, QString("&laquo; Previous"));

        PageLinks l;
        QCOMPARE(QString::fromStdString(qb::toJson(l).dump()), QString(R"({"first":null,"last":null,"prev":null,"next":null})"));
    }

    // One body is read as three row types. It differs from plain text fields in two places, the
    // number in desc and the object in updated_by, and whether the read succeeds depends on what
    // the row type allows there.
    void masterListRowKinds() {
        // Lead types keep any `desc`; customer groups want text there.
        const char* body = R"({"status":true,"data":{"data":[{"id":"1","name":"Residential","desc":7,
            "created_at":"2024-01-02T03:04:05.000000Z","updated_by":{"id":1}}]}})";
        auto leadTypes = settingadmin::LeadTypeResponseModel::fromJson(Json::parse(body));
        QVERIFY(leadTypes);
        // The free-form field keeps 7 as a number, so it can be taken out as an int.
        QCOMPARE(leadTypes->data->data[0].desc.get<int>(), 7);
        QVERIFY(leadTypes->data->data[0].createdAt);
        QVERIFY(!settingadmin::CostumerGroupResponseModel::fromJson(Json::parse(body)));
        QVERIFY(!settingadmin::LeadCategoryResponseModel::fromJson(Json::parse(body)));  // updated_by must be text there
    }
};

QB_TEST(RecordTest)
#include "record_test.moc"
