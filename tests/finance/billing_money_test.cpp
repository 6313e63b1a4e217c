/*
 * Checks exact decimal arithmetic, reading and display for money and quantities. Texts go through
 * parse into a whole count of units, 12.5 becoming 1250 for Money, and come back out as strings
 * for comparison. Parsing and arithmetic answer with an optional, empty when the text cannot be
 * read or the result does not fit. Displayed figures group thousands with points and put a comma
 * before the decimals. Qt Test runs a slot once per row of the _data slot that carries its name.
 */
#include "infrastructure/component/extentions/format_number.h"
#include "platform/money.h"
#include "test_registry.h"

#include <QTest>

namespace {

// Turns an empty parse result into the word "unreadable", so one table column can hold both
// expected figures and expected refusals.
QString moneyText(const char* text, int decimals) {
    const auto v = qb::Money::parse(QString::fromUtf8(text));
    return v ? v->text(decimals) : QStringLiteral("unreadable");
}

}  // namespace

class BillingMoneyTest : public QObject {
    Q_OBJECT
private slots:
    void exactSums() {
        const auto a = *qb::Money::parse(u"1500000.00");
        const auto b = *qb::Money::parse(u"1499999.99");
        QCOMPARE(a.minus(b)->plain(), QString("0.01"));
        QCOMPARE(qb::Money::parse(u"1000000.10")->minus(*qb::Money::parse(u"999999.90"))->plain(), QString("0.20"));
        // Decimals add up under multiplication: two figures of 2 decimals give a Fixed<4>. Here
        // 200 units times 15000000 units make 3000000000 units, which is 300000.0000.
        QCOMPARE(*qb::Money::parse(u"2.00")->times(*qb::Money::parse(u"150000.00")),
                 qb::Fixed<4>::fromUnits(300000'0000));
        const auto kwh = *qb::Quantity::parse(u"1234.5");
        // The product is finer than 2 decimals; to<2> brings it back and is itself optional, hence
        // the second arrow.
        QCOMPARE(kwh.times(*qb::Money::parse(u"1444.70"))->to<2>()->plain(), QString("1783482.15"));
        // A result past 64 bits comes back empty instead of wrapping. The product on the next line
        // would be about ten times INT64_MAX.
        QVERIFY(!qb::Money::fromUnits(INT64_MAX).plus(qb::Money::fromUnits(1)));
        QVERIFY(!qb::Money::fromUnits(INT64_MAX / 10).times(qb::Money::fromUnits(100)));
    }

    void percentShares_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("share");
        QTest::newRow("10 % of 2500000.50") << "2500000.50" << 10 << "250000.05";
        // 10 % of 0.05 is exactly 0.005, a tie, which goes to 0.01.
        QTest::newRow("half a cent rounds away from zero") << "0.05" << 10 << "0.01";
        QTest::newRow("negative rounds away from zero") << "-0.05" << 10 << "-0.01";
        // The exact share is 206264.7334, so the last two digits are rounded off.
        QTest::newRow("11 % VAT") << "1875133.94" << 11 << "206264.73";
    }
    void percentShares() {
        QFETCH(QString, amount);
        QFETCH(int, percent);
        QFETCH(QString, share);
        QCOMPARE(qb::Money::parse(amount)->percentShare(percent)->plain(), share);
    }

    void readsOnlyWhatItHolds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fraction") << "1500.50" << "1.500,50";
        QTest::newRow("one decimal") << "1234.5" << "1.234,50";
        QTest::newRow("whole") << "3" << "3,00";
        QTest::newRow("further zeros") << "3.000" << "3,00";
        QTest::newRow("negative") << "-12.30" << "-12,30";
        // A third decimal is refused unless it is zero, since dropping it would change the sum;
        // 3.000 above loses nothing and reads.
        QTest::newRow("three decimals") << "12.345" << "unreadable";
        QTest::newRow("exponent") << "1.2e3" << "unreadable";
        QTest::newRow("a second point") << "1.001.000" << "unreadable";
        // In units this is 9223372036854775808, one more than a signed 64-bit number holds; the
        // next row is the largest that fits.
        QTest::newRow("past 2^63") << "92233720368547758.08" << "unreadable";
        QTest::newRow("at 2^63 - 1") << "92233720368547758.07" << "92.233.720.368.547.758,07";
        QTest::newRow("bare point") << "3." << "unreadable";
        QTest::newRow("empty") << "" << "unreadable";
        QTest::newRow("letters") << "12a" << "unreadable";
        QTest::newRow("grouped") << "1,500" << "unreadable";
    }
    void readsOnlyWhatItHolds() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(moneyText(text.toUtf8().constData(), 2), shown);
    }

    void display_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1500000.00 whole") << "1500000.00" << false << 0 << "1.500.000";
        QTest::newRow("250000.05 whole") << "250000.05" << false << 0 << "250.000";
        QTest::newRow("0.50 whole") << "0.50" << false << 0 << "1";
        QTest::newRow("-0.50 whole") << "-0.50" << false << 0 << "-1";
        // A quantity, because Money does not read a third decimal that counts. Nothing is left
        // after rounding to two places, so the minus sign goes too.
        QTest::newRow("-0.004 rounds to no sign") << "-0.004" << true << 2 << "0,00";
        QTest::newRow("1500.50 two") << "1500.50" << false << 2 << "1.500,50";
        QTest::newRow("quantity 1234.5 two") << "1234.5" << true << 2 << "1.234,50";
        QTest::newRow("quantity 1234.5 none") << "1234.5" << true << 0 << "1.235";
        QTest::newRow("price 1444.70 none") << "1444.70" << false << 0 << "1.445";
        QTest::newRow("quantity 0.000001 six") << "0.000001" << true << 6 << "0,000001";
        QTest::newRow("more decimals than held") << "1.5" << false << 4 << "1,5000";
    }
    void display() {
        QFETCH(QString, text);
        QFETCH(bool, quantity);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        const QString got = quantity ? qb::Quantity::parse(text)->text(decimals) : qb::Money::parse(text)->text(decimals);
        QCOMPARE(got, shown);
    }

    // A line's quantity or unit price asked without decimals keeps its fraction in two.
    void lineFigures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kWh 1234.5") << "1234.5" << true << "1.234,50";
        QTest::newRow("unit price 1444.70") << "1444.70" << false << "1.444,70";
        QTest::newRow("whole quantity") << "3" << true << "3";
        QTest::newRow("whole price") << "150000.00" << false << "150.000";
        // Three decimals are held but two are shown, and the tie at 0.125 rounds up.
        QTest::newRow("finer than two") << "0.125" << true << "0,13";
    }
    void lineFigures() {
        QFETCH(QString, text);
        QFETCH(bool, quantity);
        QFETCH(QString, shown);
        QCOMPARE(quantity ? qb::Quantity::parse(text)->figure() : qb::Money::parse(text)->figure(), shown);
    }

    void absentCountsAsZeroUnreadableAsNothing() {
        QCOMPARE(qb::Money::ofText(std::nullopt), qb::Money());
        QVERIFY(!qb::Money::ofText(QString("12,5")));
        QCOMPARE(qb::Money::ofText(QString("12.5"))->units(), 1250);
        // The magnitude of INT64_MIN does not fit in a signed 64-bit number, so plainly negating
        // it would overflow; both forms must still give the right digits.
        QCOMPARE(qb::Money::fromUnits(INT64_MIN).plain(), QString("-92233720368547758.08"));
        QCOMPARE(qb::Money::fromUnits(INT64_MIN).text(0), QString("-92.233.720.368.547.758"));
    }

    // The kit's formatters take the exact form too.
    void kitFormattersTakeTheExactForm() {
        // No decimals are shown, so 1500000.50 rounds away from zero to 1500001, and the minus
        // stands before the currency code.
        QCOMPARE(FormatCurrency::toCurrencyIdr(*qb::Money::parse(u"-1500000.50")), QString("-IDR 1.500.001"));
        QCOMPARE(FormatCurrency::toDecimal(*qb::Quantity::parse(u"1234.5"), 2), QString("1.234,50"));
        QCOMPARE(FormatNumber::convertToComa(*qb::Money::parse(u"1444.70"), 0), QString("1.445"));
    }
};

QB_TEST(BillingMoneyTest)
#include "billing_money_test.moc"
