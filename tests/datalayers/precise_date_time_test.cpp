/*
 * Checks that a date-time read from JSON is written back without losing its microseconds. The JSON
 * cases go through a one-field holder, which exercises absent and null values along with the
 * parsing; the last case looks at the parsed parts directly. A value that names a zone comes back
 * in UTC, and one without a zone keeps its wall clock.
 */
#include "datalayers/models/global/precise_date_time.h"
#include "test_registry.h"

#include <QTest>

namespace {
struct PreciseHolder {
    std::optional<shared::PreciseDateTime> at;
    static constexpr auto fields = std::tuple{qb::field("created_at", &PreciseHolder::at)};
};
}  // namespace

class PreciseDateTimeTest : public QObject {
    Q_OBJECT
private slots:
    void writesBack_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("written");
        QTest::newRow("offset to UTC") << "2024-03-05T10:00:00+07:00" << "2024-03-05T03:00:00.000Z";
        QTest::newRow("offset crosses the day") << "2024-03-05T01:30:00-05:30" << "2024-03-05T07:00:00.000Z";
        QTest::newRow("microseconds kept") << "2024-03-05T23:30:00.123456Z" << "2024-03-05T23:30:00.123456Z";
        // The three digits below the millisecond are written when they are not all zero: .000000
        // shrinks to .000, while .000001 in the next row stays whole.
        QTest::newRow("zero microseconds") << "2024-03-05T23:30:00.000000Z" << "2024-03-05T23:30:00.000Z";
        QTest::newRow("sub-milli only") << "2024-03-05T23:30:00.000001Z" << "2024-03-05T23:30:00.000001Z";
        // Digits past the sixth are cut, not rounded: rounding .1234567 would give .123457.
        QTest::newRow("longer fraction cut") << "2024-03-05T23:30:00.1234567Z" << "2024-03-05T23:30:00.123456Z";
        QTest::newRow("short fraction") << "2024-03-05T23:30:00.5Z" << "2024-03-05T23:30:00.500Z";
        QTest::newRow("comma fraction with offset")
            << "2024-03-05T23:30:00,250750+01:00" << "2024-03-05T22:30:00.250750Z";
        QTest::newRow("space and lower z") << "2024-03-05 08:15:30z" << "2024-03-05T08:15:30.000Z";
        QTest::newRow("no seconds, offset") << "2024-03-05T08:15+0100" << "2024-03-05T07:15:00.000Z";
        // With no zone in the text nothing is shifted, and the output has no Z, so it does not
        // pass for UTC.
        QTest::newRow("no zone keeps wall clock") << "2024-03-05T23:30:00.123456" << "2024-03-05T23:30:00.123456";
        QTest::newRow("date alone") << "2024-03-05" << "2024-03-05T00:00:00.000";
    }
    void writesBack() {
        QFETCH(QString, sent);
        QFETCH(QString, written);
        auto r = qb::fromJson<PreciseHolder>(qb::Json{{"created_at", sent.toStdString()}});
        QVERIFY(r && r->at);
        QCOMPARE(QString::fromStdString(qb::toJson(*r)["created_at"].get<std::string>()), written);
        // What was written reads back as the same value.
        auto again = qb::fromJson<PreciseHolder>(qb::toJson(*r));
        QVERIFY(again && again->at);
        QVERIFY(*again->at == *r->at);
    }

    void refuses_data() {
        QTest::addColumn<QString>("payload");
        QTest::newRow("day first") << R"({"created_at":"05/03/2024"})";
        QTest::newRow("no date") << R"({"created_at":"not a date"})";
        QTest::newRow("bad month") << R"({"created_at":"2024-13-05T10:00:00Z"})";
        // A bare number is not taken as a timestamp; the field has to be text.
        QTest::newRow("number") << R"({"created_at":1709632800})";
        QTest::newRow("object") << R"({"created_at":{}})";
        QTest::newRow("true") << R"({"created_at":true})";
    }
    void refuses() {
        QFETCH(QString, payload);
        // A bad value fails the whole read. It is not turned into an empty field, which is what an
        // absent or null key gives.
        QVERIFY(!qb::fromJsonBytes<PreciseHolder>(payload.toUtf8()));
    }

    void absentIsNull() {
        for (const char* payload : {R"({})", R"({"created_at":null})"}) {
            auto r = qb::fromJsonBytes<PreciseHolder>(payload);
            QVERIFY(r && !r->at);
            QVERIFY(qb::toJson(*r)["created_at"].is_null());
        }
    }

    void keepsTheInstant() {
        auto v = shared::PreciseDateTime::parse("2024-03-05T10:00:00.123456+07:00");
        QVERIFY(v && v->zoned);
        // The value is split in two: 10:00 at +07:00 becomes 03:00 UTC with 123 ms in the
        // QDateTime, and the remaining 456 microseconds are held beside it.
        QCOMPARE(v->at, QDateTime(QDate(2024, 3, 5), QTime(3, 0, 0, 123), Qt::UTC));
        QCOMPARE(v->microseconds, 456);
    }
};

QB_TEST(PreciseDateTimeTest)
#include "precise_date_time_test.moc"
