/*
 * Pins the exact output of the number formatters: grouped decimals, values scaled to a larger
 * unit, currency text and the plain form sent to the server. Displayed numbers use a dot between
 * thousands and a comma before decimals, while the server form uses a decimal point. A table
 * function supplies the rows and the function of the same name without "_data" checks them one by
 * one. The formatters are called without an object and the tests share no state, so their order
 * does not matter.
 */
#include "infrastructure/component/extentions/format_number.h"
#include "test_registry.h"

#include <QTest>
#include <cmath>
#include <limits>

class FormatNumberTest : public QObject {
    Q_OBJECT
private slots:
    void convertToComa_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped, rounded") << 1234567.891 << 2 << "1.234.567,89";
        QTest::newRow("below one") << 0.5 << 2 << "0,50";
        QTest::newRow("no decimals") << 1234.0 << 0 << "1.234";
        QTest::newRow("negative") << -1234567.5 << 1 << "-1.234.567,5";
        // Rounding gives 1000000.00, one digit more than the input has, so the groups must be
        // formed from the rounded digits.
        QTest::newRow("rounds up into a new group") << 999999.996 << 2 << "1.000.000,00";
        // Plain rounding would leave "-0,00"; the sign has to go once no digit other than zero
        // remains.
        QTest::newRow("negative rounding to zero has no sign") << -0.001 << 2 << "0,00";
        QTest::newRow("negative decimals count as none") << 12.6 << -3 << "13";
        QTest::newRow("not a number") << std::nan("") << 2 << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << "∞";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 0 << "-∞";
    }
    void convertToComa() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(FormatNumber::convertToComa(value, decimals), expected);
    }

    // Each row: value, then the kWp, kWh and IDR texts.
    void scaled_data() {
        // The unit goes up one step per factor of 1000 and stops at the fourth. The size of the
        // scaled value then sets the decimals: two below 10, one below 100, none from there on. So
        // 25000 becomes 25 in the second unit and shows as "25,0".
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("kwp");
        QTest::addColumn<QString>("kwh");
        QTest::addColumn<QString>("idr");
        QTest::newRow("zero") << 0.0 << "0,00 kWp" << "0,00 kWh" << "0,00 IDR";
        QTest::newRow("5") << 5.0 << "5,00 kWp" << "5,00 kWh" << "5,00 IDR";
        QTest::newRow("12.34") << 12.34 << "12,3 kWp" << "12,3 kWh" << "12,3 IDR";
        QTest::newRow("250") << 250.0 << "250 kWp" << "250 kWh" << "250 IDR";
        QTest::newRow("999") << 999.0 << "999 kWp" << "999 kWh" << "999 IDR";
        // The decimals are chosen before rounding: 9.999 is below 10 and gets two, even though the
        // result reads 10,00.
        QTest::newRow("9.999 keeps 2 decimals") << 9.999 << "10,00 kWp" << "10,00 kWh" << "10,00 IDR";
        // The unit is chosen before rounding too: 999.6 is below 1000, so it stays in kWp and
        // shows as 1.000 instead of moving on to 1,00 MWp.
        QTest::newRow("999.6 rounds to 1.000") << 999.6 << "1.000 kWp" << "1.000 kWh" << "1.000 IDR";
        QTest::newRow("1 000 exactly") << 1000.0 << "1,00 MWp" << "1,00 MWh" << "1,00 k-IDR";
        QTest::newRow("1 500") << 1500.0 << "1,50 MWp" << "1,50 MWh" << "1,50 k-IDR";
        QTest::newRow("25 000") << 25000.0 << "25,0 MWp" << "25,0 MWh" << "25,0 k-IDR";
        QTest::newRow("999 600") << 999600.0 << "1.000 MWp" << "1.000 MWh" << "1.000 k-IDR";
        QTest::newRow("1 500 000") << 1500000.0 << "1,50 GWp" << "1,50 GWh" << "1,50 M-IDR";
        QTest::newRow("3 200 000") << 3200000.0 << "3,20 GWp" << "3,20 GWh" << "3,20 M-IDR";
        QTest::newRow("1 500 000 000") << 1.5e9 << "1,50 TWp" << "1,50 TWh" << "1,50 G-IDR";
        // There is no unit above the fourth, so 1.5e12 / 1e9 = 1500 stays as it is and is grouped.
        QTest::newRow("1 500 000 000 000") << 1.5e12 << "1.500 TWp" << "1.500 TWh" << "1.500 G-IDR";
        // Negative values also keep two decimals at any size, unlike 250 or 999 above.
        QTest::newRow("negative is never scaled") << -5000.0 << "-5.000,00 kWp" << "-5.000,00 kWh" << "-5.000,00 IDR";
        QTest::newRow("not a number") << std::nan("") << "NaN kWp" << "NaN kWh" << "NaN IDR";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "∞ TWp" << "∞ TWh" << "∞ G-IDR";
    }
    void scaled() {
        QFETCH(double, value);
        QFETCH(QString, kwp);
        QFETCH(QString, kwh);
        QFETCH(QString, idr);
        QCOMPARE(FormatNumber::convertToKwp(value), kwp);
        QCOMPARE(FormatNumber::convertToKwh(value), kwh);
        QCOMPARE(FormatNumber::convertToIdr(value), idr);
    }

    // 1e300 in the largest unit is about 1e291, a 1 with 291 digits after it. As 291 divides by 3,
    // the first group is the single digit 1. A double holds about 16 exact digits, so just the
    // start and the end are compared.
    void hugeValueStaysReadable() {
        const QString text = FormatNumber::convertToKwp(1e300);
        QVERIFY(text.endsWith(" TWp"));
        QVERIFY(text.startsWith("1.000."));
        QVERIFY(!text.contains(','));
    }

    // A real number as written back to the server: whole values keep ".0".
    void realText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 10.0 << "10.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative whole") << -3.0 << "-3.0";
        QTest::newRow("fraction, shortest") << 10.25 << "10.25";
        QTest::newRow("binary fraction") << 0.1 << "0.1";
        // The exponent form is kept as it is, without ".0" added to it.
        QTest::newRow("past 10^18") << 1e21 << "1e+21";
    }
    void realText() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatNumber::realText(value), expected);
    }

    void gmk_data() {
        // The scaling is that of the unit texts above, without a unit. Zero differs: it is "0"
        // here and "0,00" there.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero has no decimals") << 0.0 << "0";
        QTest::newRow("small") << 5.0 << "5,00";
        QTest::newRow("thousands") << 25000.0 << "25,0";
        QTest::newRow("billions") << 1.5e12 << "1.500";
        QTest::newRow("negative") << -12.0 << "-12,00";
    }
    void gmk() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatNumber::toGMK(value), expected);
        // This variant also takes an absent value; for a present one both must give the same text.
        QCOMPARE(FormatNumber::convertToGMK(value), expected);
    }
    void gmkOfAbsentIsZero() { QCOMPARE(FormatNumber::convertToGMK(std::nullopt), QString("0")); }

    // Gives the scaled number itself, rounded to the decimals it would be shown with: 123456
    // becomes 123.456 and then 123, while 1234 becomes 1.234 and then 1.23. Negative values come
    // back unscaled.
    void idrFormaterVeltaro_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("billions") << 1.5e9 << 1.5;
        QTest::newRow("thousands, no decimals") << 123456.0 << 123.0;
        QTest::newRow("rounded as shown") << 999600.0 << 1000.0;
        QTest::newRow("past the largest unit") << 2.5e12 << 2500.0;
        QTest::newRow("two decimals") << 1234.0 << 1.23;
        QTest::newRow("negative") << -5000.0 << -5000.0;
    }
    void idrFormaterVeltaro() {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(FormatNumber::idrFormaterVeltaro(value), expected);
    }
    // NaN is not equal even to itself, so it is tested with isnan.
    void idrFormaterVeltaroOfNotANumber() { QVERIFY(std::isnan(FormatNumber::idrFormaterVeltaro(std::nan("")))); }

    void toCurrencyIdr_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << 1234567.0 << "IDR 1.234.567";
        // An exact half goes up here; rounding halves to the even neighbour would give 1.234.
        QTest::newRow("rounded to rupiah") << 1234.5 << "IDR 1.235";
        QTest::newRow("zero") << 0.0 << "IDR 0";
        // The minus sign stands before the currency code, not between the code and the digits.
        QTest::newRow("negative") << -1234567.0 << "-IDR 1.234.567";
        QTest::newRow("not a number") << std::nan("") << "IDR NaN";
    }
    void toCurrencyIdr() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatCurrency::toCurrencyIdr(value), expected);
    }

    void toDecimal_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two digits") << 1234.5 << 2 << "1.234,50";
        QTest::newRow("negative") << -1234.5 << 1 << "-1.234,5";
    }
    void toDecimal() {
        QFETCH(double, value);
        QFETCH(int, digit);
        QFETCH(QString, expected);
        QCOMPARE(FormatCurrency::toDecimal(value, digit), expected);
    }
    // Leaving out the digit count means 0, so 1234.5 is rounded to a whole number.
    void toDecimalDefaultsToNoDecimals() { QCOMPARE(FormatCurrency::toDecimal(1234.5), QString("1.235")); }
};

#include "format_number_test.moc"
QB_TEST(FormatNumberTest)
