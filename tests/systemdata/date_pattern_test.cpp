/*
 * Checks DatePattern in both directions with tables of rows: a date and pattern to the expected
 * text, and a text and pattern back to the expected date. Each _data function feeds the function
 * of the same name, which runs once per row.
 */
#include "infrastructure/component/extentions/date_format.h"
#include "test_registry.h"

#include <QTest>

class DatePatternTest : public QObject {
    Q_OBJECT

private slots:
    void formats_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // Day, month, hour, minute and second are all single digits, so padding shows: "dd" must
        // give 05 where "d" gives 5.
        const QDateTime june5(QDate(2023, 6, 5), QTime(9, 7, 3));
        const QDateTime leap(QDate(2024, 2, 29), QTime(0, 0));
        QTest::newRow("period key") << june5 << "dd/MMMM/yyyy" << "05/June/2023";
        QTest::newRow("month key") << june5 << "MMMM/yyyy" << "June/2023";
        QTest::newRow("label") << QDateTime(QDate(2023, 7, 1), QTime(0, 0)) << "EEE, dd MMM yyyy" << "Sat, 01 Jul 2023";
        QTest::newRow("long weekday") << june5 << "EEEE" << "Monday";
        // One, three and four y's all give the full year, here 2024.
        QTest::newRow("lone y") << leap << "y-MMMM-d" << "2024-February-29";
        QTest::newRow("three y") << leap << "MMMM yyy" << "February 2024";
        QTest::newRow("month y") << leap << "MMMM y" << "February 2024";
        QTest::newRow("update time") << june5 << "d MMMM y HH:mm:ss" << "5 June 2023 09:07:03";
        QTest::newRow("numeric") << june5 << "dd/MM/yyyy" << "05/06/2023";
        // Quoted text loses its quotes, and the unquoted T passes through unchanged.
        QTest::newRow("other letters stay text") << june5 << "dd 'of' MMMM, T" << "05 of June, T";
    }
    void formats() {
        QFETCH(QDateTime, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(DatePattern::format(value, pattern), text);
        // The date overload is compared for emptiness only, as a bare date cannot supply the
        // 09:07:03 of the "update time" row.
        QCOMPARE(DatePattern::format(value.date(), pattern).isEmpty(), text.isEmpty());
        QCOMPARE(DatePattern::format(QDate(), pattern), QString());
    }

    void parses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDate>("date");
        QTest::newRow("period key") << "28/February/2024" << "dd/MMMM/yyyy" << QDate(2024, 2, 28);
        QTest::newRow("active since") << "05/03/2021" << "dd/MM/yyyy" << QDate(2021, 3, 5);
        // A text that does not fill the pattern, or that names an impossible day as in the next
        // row, must give a null date rather than a nearby one.
        QTest::newRow("year alone") << "2021" << "dd/MM/yyyy" << QDate();
        QTest::newRow("no such day") << "30/February/2024" << "dd/MMMM/yyyy" << QDate();
    }
    void parses() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QDate, date);
        QCOMPARE(DatePattern::parse(text, pattern), date);
    }
};

QB_TEST(DatePatternTest)

#include "date_pattern_test.moc"
