/*
 * Date texts, month names and month counts are checked through tables of inputs and expected
 * results. The process time zone is replaced before the first test and put back after the last,
 * since conversion to local time depends on it. QDateTime values are shown in local time, while
 * texts that carry a zone or offset are read in UTC. Input that is no date gives an empty text.
 */
#include "infrastructure/component/extentions/date_format.h"
#include "test_registry.h"

#include <QTest>
#include <QTimeZone>
#include <ctime>

// Runs in a fixed zone seven hours ahead of UTC, so conversion to local time is visible.
class DateFormatTest : public QObject {
    Q_OBJECT
    QByteArray savedZone_;
    // qgetenv returns an empty array for an unset variable and for an empty one, so this flag
    // keeps the two apart.
    bool hadZone_ = false;

private slots:
    void initTestCase() {
        hadZone_ = qEnvironmentVariableIsSet("TZ");
        savedZone_ = qgetenv("TZ");
        // In a POSIX TZ value the sign is reversed: -7 means seven hours ahead of UTC. tzset makes
        // the C library read it again.
        qputenv("TZ", "WIB-7");
        tzset();
    }
    void cleanupTestCase() {
        if (hadZone_) qputenv("TZ", savedZone_);
        else qunsetenv("TZ");
        tzset();
    }

    void formatTime_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("monthYear");
        QTest::newRow("local date") << QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::LocalTime)
                                    << "05 March 2024" << "05-03-2024" << "March 2024";
        // 20:00 UTC plus 7 hours is 03:00 on 1 April.
        QTest::newRow("UTC evening is the next local day")
            << QDateTime(QDate(2024, 3, 31), QTime(20, 0), QTimeZone::utc()) << "01 April 2024" << "01-04-2024"
            << "April 2024";
        QTest::newRow("invalid") << QDateTime() << "" << "" << "";
    }
    void formatTime() {
        QFETCH(QDateTime, value);
        QFETCH(QString, full);
        QFETCH(QString, strip);
        QFETCH(QString, monthYear);
        QCOMPARE(FormatTime::toDateFull(value), full);
        QCOMPARE(FormatTime::toDateStrip(value), strip);
        QCOMPARE(FormatTime::toMonthYear(value), monthYear);
    }

    void formatTimeString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("date alone") << "2024-03-05" << "2024" << "March";
        QTest::newRow("date and time") << "2024-12-31 23:59:59" << "2024" << "December";
        // In local time this would be 06:30 on 1 January 2025, so the expected December shows that
        // no conversion took place.
        QTest::newRow("UTC stays UTC") << "2024-12-31T23:30:00.123456Z" << "2024" << "December";
        // 00:30 less 7 hours is 17:30 UTC on the last day of 2024.
        QTest::newRow("offset is taken to UTC") << "2025-01-01T00:30:00+07:00" << "2024" << "December";
        QTest::newRow("not a date") << "yesterday" << "" << "";
        QTest::newRow("impossible day") << "2023-02-30" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void formatTimeString() {
        QFETCH(QString, text);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QCOMPARE(FormatTimeString::toYearFormat(text), year);
        QCOMPARE(FormatTimeString::toMountFormat(text), month);
    }

    void monthDifference_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("months");
        // The count is the difference in calendar months, plus one once the end's day of the month
        // reaches the start's: 2 + 1 = 3 here, and 2 + 0 for the 14th below.
        QTest::newRow("day reached") << "2024-01-15" << "2024-03-15" << "3";
        QTest::newRow("day not reached") << "2024-01-15" << "2024-03-14" << "2";
        QTest::newRow("same date") << "2024-06-10" << "2024-06-10" << "1";
        // The 29th does not reach the 31st, even though it is February's last day: 1 + 0.
        QTest::newRow("end of a short month") << "2024-01-31" << "2024-02-29" << "1";
        QTest::newRow("across a year") << "2023-12-15" << "2024-01-15" << "2";
        // The same sum with a negative difference: -2 + 1 = -1.
        QTest::newRow("end before start") << "2024-03-15" << "2024-01-15" << "-1";
        // Only the dates count: 07:00 is earlier than 08:00, yet the day is reached, giving 12 +
        // 1.
        QTest::newRow("with times") << "2024-01-15T08:00:00" << "2025-01-15 07:00:00" << "13";
        QTest::newRow("start not a date") << "soon" << "2024-01-15" << "";
        QTest::newRow("end not a date") << "2024-01-15" << "2024-13-01" << "";
    }
    void monthDifference() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, months);
        QCOMPARE(DateFormater::calculateDateDifference(start, end), months);
    }

    void monthDifferenceOfDateTimes() {
        const QDateTime start(QDate(2024, 1, 15), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(calculateMonthDifference(start, start.addMonths(2)), 3);
        QCOMPARE(calculateMonthDifference(start, start.addMonths(2).addDays(-1)), 2);
    }
};

#include "date_format_test.moc"
QB_TEST(DateFormatTest)
