// The lease-to-own plan: discount steps, rounding, columns and the summary rows.
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_computation.h"
#include "test_registry.h"

#include <QTest>

using flexilease::FlexiLeaseData;
using flexilease::ListFlexilease;

namespace {
// One text for each year. The count matters as much as the total, since the number of rows limits
// the years computed.
QStringList rows(int count, const QString& total) {
    return QStringList(count, total);
}
}  // namespace

// Calls the plain functions directly, without a controller or a view. The arguments of compute are
// the deposit in percent, the years wanted, the yearly totals as text and the final price as text;
// it gives back the cumulative columns, the last total and the summary rows.
class FlexileaseComputationTest : public QObject {
    Q_OBJECT
private slots:
    // The bounds are inclusive and the rows join without a gap from 0 to 100. The steps are not
    // even: 50 to 61 spans twelve values, its neighbours eleven, so a formula with one fixed step
    // width would miss a bound.
    void discTarif_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("disc");
        QTest::newRow("0-5") << 0 << 5 << 0.1;
        QTest::newRow("6-16") << 6 << 16 << 0.2;
        QTest::newRow("17-27") << 17 << 27 << 0.3;
        QTest::newRow("28-38") << 28 << 38 << 0.4;
        QTest::newRow("39-49") << 39 << 49 << 0.5;
        QTest::newRow("50-61") << 50 << 61 << 0.6;
        QTest::newRow("62-72") << 62 << 72 << 0.7;
        QTest::newRow("73-83") << 73 << 83 << 0.8;
        QTest::newRow("84-94") << 84 << 94 << 0.9;
        QTest::newRow("95-100") << 95 << 100 << 1.0;
    }
    void discTarif() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, disc);
        for (int d = from; d <= to; ++d) QCOMPARE(flexilease::discTarif(d), disc);
    }

    void roundTenths_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("4.45") << 4.45 << 4.5;
        // The half goes away from zero; rounding to even would give -0.2.
        QTest::newRow("-0.25") << -0.25 << -0.3;
        QTest::newRow("0.45") << 0.45 << 0.5;
        QTest::newRow("1.04") << 1.04 << 1.0;
    }
    void roundTenths() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(flexilease::roundTenths(value), rounded);
    }

    void workedCaseWithoutDeposit() {
        // A deposit of 0 has the rate 0.1, so each year saves 1,000,000 of 10,000,000 and the
        // columns add up to 1, 2 and 3 million. The last one is the current total.
        const auto offer = flexilease::compute(0, 3, rows(3, "10000000.00"), "150000000.00");
        const QList<FlexiLeaseData> columns{{1, 1000000.0}, {2, 2000000.0}, {3, 3000000.0}};
        QCOMPARE(offer.columns, columns);
        QCOMPARE(offer.currentTotal, 3000000.0);
        QCOMPARE(offer.summary.at(0), (ListFlexilease{"Investment", "", "150 M-IDR"}));
        QCOMPARE(offer.summary.at(1), (ListFlexilease{"Deposit", "0%", "0,00 IDR"}));
        QCOMPARE(offer.summary.at(2), (ListFlexilease{"ROI", "0%", "0,00 IDR"}));
    }

    void noYearsWithDeposit() {
        const auto offer = flexilease::compute(30, 0, rows(10, "100"), "1000000000");
        QVERIFY(offer.columns.isEmpty());
        QCOMPARE(offer.summary.at(1), (ListFlexilease{"Deposit", "30%", "300 M-IDR"}));
        // With a deposit but no years the ROI is computed and reads "0.0%"; without a deposit, as
        // above, it reads "0%".
        QCOMPARE(offer.summary.at(2), (ListFlexilease{"ROI", "0.0%", "0,00 IDR"}));
    }

    // Totals in millions: a deposit of 300 M-IDR is the term 300 in the first year.
    void depositTermMakesEarlyYearsNegative() {
        const auto offer = flexilease::compute(30, 4, rows(10, "200.00"), "1000000000.00");
        // disc 0.4: year 1 pays 120 + 300, later years 120 of 200.
        const QList<FlexiLeaseData> columns{{1, -220.0}, {2, -140.0}, {3, -60.0}, {4, 20.0}};
        QCOMPARE(offer.columns, columns);
        // r = 20 / 300 x 100 = 6.7 (tenths); 300 M-IDR x 6.7 %.
        QCOMPARE(offer.summary.at(2), (ListFlexilease{"ROI", "6.7%", "20,1 M-IDR"}));
    }

    void fullDepositSavesEveryLaterYear() {
        // Year 1 is 50 - 20 = 30 and each later year adds the full 50. The ROI is 130 / 20 x 100 =
        // 650.0%.
        const auto offer = flexilease::compute(100, 3, rows(3, "50"), "20000000");
        // disc 1.0; D = 20,0 (M-IDR): year 1 pays 20, later years nothing.
        const QList<FlexiLeaseData> columns{{1, 30.0}, {2, 80.0}, {3, 130.0}};
        QCOMPARE(offer.columns, columns);
        QCOMPARE(offer.summary.at(2).middle, "650.0%");
    }

    void rowsAreTakenInListOrderAndBoundTheYears() {
        // The computation sees only the totals: the second row's amount is year 2's, whatever
        // the rows' own year numbers say; a fifth year without a rate is not computed.
        const auto offer = flexilease::compute(0, 5, {"100", "200", "bad"}, "0");
        const QList<FlexiLeaseData> columns{{1, 10.0}, {2, 30.0}, {3, 30.0}};
        QCOMPARE(offer.columns, columns);
    }

    void zeroFinalPriceWithDeposit() {
        // 30 % of a zero price is a zero deposit, so there is nothing to divide by; the ROI must
        // come out as zero while both columns are still computed.
        const auto offer = flexilease::compute(30, 2, rows(2, "100"), "0.00");
        QCOMPARE(offer.columns.size(), 2);
        QCOMPARE(offer.summary.at(2), (ListFlexilease{"ROI", "0.0%", "0,00 IDR"}));
    }

    void tooltip() {
        QCOMPARE(flexilease::savingTooltip(1500000.0), "Cummulative saving: 1500000.0");
        QCOMPARE(flexilease::savingTooltip(-220.0), "Cummulative saving: -220.0");
    }
};

QB_TEST(FlexileaseComputationTest)
#include "flexilease_computation_test.moc"
