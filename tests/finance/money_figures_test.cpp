#include "money_twin_fixture.h"

#include "infrastructure/component/extentions/money_figures.h"
#include "test_registry.h"

using namespace bilingfixture;
using namespace moneytwin;

namespace {

// The figures the finance and the billing pages write through one function each.
enum Figure {
    Remaining,          // a = paid, b = total
    Discount,           // a = sub-total, percent
    SubLine,            // a = qty, b = price, unit "kWh"
    MaintenanceLine,    // a = qty, b = price, unit "Pcs"
    LineAmount,         // a = amount
    FinancePlnPrice,    // a = pln_price
    BillingPlnPrice,    // a = pln_price
    PlnTotalPrice,      // a = pln_price, percent
    PriceAfterDiscount, // a = the form's price text, percent typed
    HarvestEstimate,    // 1000 kWh at a = pln_price, percent
    Percent,            // a = a stored percentage
};

// A null text stands for a key the reply does not carry.
std::optional<QString> present(const QString& text) {
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

QString shown(Figure figure, const QString& a, const QString& b, int percent) {
    switch (figure) {
    case Remaining: return moneyfigure::remaining(present(a), present(b));
    case Discount: return moneyfigure::discount(present(a), percent);
    case SubLine: return moneyfigure::subLine(present(a), QStringLiteral("kWh"), present(b));
    case MaintenanceLine: return moneyfigure::subLine(present(a), QStringLiteral("Pcs"), present(b));
    case LineAmount: return moneyfigure::amount(present(a));
    case FinancePlnPrice: return moneyfigure::plnPrice(present(a), moneyfigure::PlnDecimals::DropZeroCents);
    case BillingPlnPrice: return moneyfigure::plnPrice(present(a), moneyfigure::PlnDecimals::Two);
    case PlnTotalPrice: return moneyfigure::plnTotalPrice(present(a), percent);
    case PriceAfterDiscount:
        return FinanceController::priceAfterDiscountOf(a, QString::number(percent)).value_or(QStringLiteral("<unchanged>"));
    case HarvestEstimate: return moneyfigure::harvestEstimate(1000, present(a), percent);
    case Percent: return moneyfigure::percent(a).value_or(QStringLiteral("<none>"));
    }
    return {};
}

}  // namespace

// Every money and quantity figure that finance and billing both show, over the same kinds of
// text: whole, a fraction left over, a finer quantity, unreadable and missing.
class MoneyFiguresTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() { installBothRoutes(); }
    void cleanup() { rig.stop(); }

    void figures_data() {
        QTest::addColumn<int>("figure");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown");
        const QString none;  // the key is missing
        auto row = [](const char* name, Figure f, const QString& a, const QString& b, int percent, const char* text) {
            QTest::newRow(name) << int(f) << a << b << percent << QString::fromUtf8(text);
        };
        row("remaining whole", Remaining, "400000.00", "1000000.00", 0, "IDR 600.000");
        row("remaining 0,40 left", Remaining, "999999.60", "1000000.00", 0, "IDR 0");
        row("remaining 0,50 left", Remaining, "999999.50", "1000000.00", 0, "IDR 1");
        row("remaining 0,99 left", Remaining, "999999.01", "1000000.00", 0, "IDR 1");
        row("remaining paid in full", Remaining, "1000000.00", "1000000.00", 0, "IDR 0");
        row("remaining 0,50 overpaid", Remaining, "1000000.50", "1000000.00", 0, "IDR 1 (Overpaid)");
        row("remaining finer total", Remaining, "0", "1234.567", 0, "IDR 1.235");
        row("remaining paid unreadable", Remaining, "12a", "1000000.00", 0, "IDR ");
        row("remaining total unreadable", Remaining, "0", "1.000.000", 0, "IDR ");
        row("remaining paid missing", Remaining, none, "1000000.00", 0, "IDR 1.000.000");
        row("remaining total missing", Remaining, "0.50", none, 0, "IDR 1 (Overpaid)");

        row("discount whole", Discount, "2500000.00", none, 10, "IDR 250.000");
        row("discount 0,50 rounds up", Discount, "5.00", none, 10, "IDR 1");
        row("discount 0,40 rounds down", Discount, "4.00", none, 10, "IDR 0");
        row("discount of 1000.50 at 1 %", Discount, "1000.50", none, 1, "IDR 10");
        row("discount unreadable", Discount, "abc", none, 10, "IDR ");
        row("discount missing", Discount, none, none, 10, "IDR 0");

        row("kWh line 1234.5", SubLine, "1234.5", "1444.70", 0, "1.234,50 kWh x IDR 1.444,70");
        row("kWh line 1234.567", SubLine, "1234.567", "1444.70", 0, "1.234,57 kWh x IDR 1.444,70");
        row("kWh line whole", SubLine, "1000.00", "1444.00", 0, "1.000 kWh x IDR 1.444");
        row("kWh line unreadable", SubLine, "1,5", "1444.70", 0, "1,5 kWh x IDR 1.444,70");
        row("kWh line missing", SubLine, none, none, 0, "0 kWh x IDR 0");

        row("maintenance whole", MaintenanceLine, "2.00", "150000.00", 0, "2 Pcs x IDR 150.000");
        row("maintenance 150000.50", MaintenanceLine, "2.00", "150000.50", 0, "2 Pcs x IDR 150.000,50");
        row("maintenance 1234.5", MaintenanceLine, "1234.5", "150000.00", 0, "1.234,50 Pcs x IDR 150.000");
        row("maintenance price unreadable", MaintenanceLine, "2", "150k", 0, "2 Pcs x IDR 150k");
        row("maintenance price missing", MaintenanceLine, "2", none, 0, "2 Pcs x IDR 0");

        row("amount whole", LineAmount, "300000.00", none, 0, "IDR 300.000");
        row("amount 0,50", LineAmount, "300000.50", none, 0, "IDR 300.001");
        row("amount 0,40", LineAmount, "300000.40", none, 0, "IDR 300.000");
        row("amount 1234.567", LineAmount, "1234.567", none, 0, "IDR 1.235");
        row("amount unreadable", LineAmount, "300.000,00", none, 0, "IDR 300.000,00");
        row("amount missing", LineAmount, none, none, 0, "IDR 0");

        row("finance PLN price .00", FinancePlnPrice, "1500.00", none, 0, "1.500");
        row("finance PLN price 150000.50", FinancePlnPrice, "150000.50", none, 0, "150.000,50");
        row("finance PLN price 1234.567", FinancePlnPrice, "1234.567", none, 0, "1.234,57");
        row("finance PLN price unreadable", FinancePlnPrice, "n/a", none, 0, "n/a");
        row("finance PLN price missing", FinancePlnPrice, none, none, 0, "0,00");
        row("billing PLN price .00", BillingPlnPrice, "1500.00", none, 0, "1.500,00");
        row("billing PLN price 150000.50", BillingPlnPrice, "150000.50", none, 0, "150.000,50");
        row("billing PLN price unreadable", BillingPlnPrice, "n/a", none, 0, "n/a");
        row("billing PLN price missing", BillingPlnPrice, none, none, 0, "0,00");

        row("PLN total 1000.50 at 1 %", PlnTotalPrice, "1000.50", none, 1, "990,50");
        row("PLN total 1445 at 10 %", PlnTotalPrice, "1445", none, 10, "1.300,50");
        row("PLN total 1500.00 at 10 %", PlnTotalPrice, "1500.00", none, 10, "1.350,00");
        row("PLN total unreadable", PlnTotalPrice, "n/a", none, 10, "");
        row("PLN total missing", PlnTotalPrice, none, none, 10, "0,00");

        row("typed 1.000,50 at 1 %", PriceAfterDiscount, "1.000,50", none, 1, "990,50");
        row("typed 1.500.000 at 10 %", PriceAfterDiscount, "1.500.000", none, 10, "1.350.000,00");
        row("typed 1.000,50 at 0 %", PriceAfterDiscount, "1.000,50", none, 0, "1.000,50");
        row("typed only a comma", PriceAfterDiscount, ",", none, 10, "<unchanged>");
        row("typed nothing", PriceAfterDiscount, "", none, 10, "0,00");

        row("estimate whole", HarvestEstimate, "1500.00", none, 10, "IDR 1.350.000");
        row("estimate 1000.50 at 1 %", HarvestEstimate, "1000.50", none, 1, "IDR 990.495");
        row("estimate unreadable", HarvestEstimate, "n/a", none, 10, "IDR ");
        row("estimate missing", HarvestEstimate, none, none, 10, "IDR 0");

        row("percent 2.50", Percent, "2.50", none, 0, "2,50%");
        row("percent 5.00", Percent, "5.00", none, 0, "5%");
        row("percent 7.5", Percent, "7.5", none, 0, "7,50%");
        row("percent unreadable", Percent, "five", none, 0, "<none>");
    }
    void figures() {
        QFETCH(int, figure);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, percent);
        QTEST(shown(Figure(figure), a, b, percent), "shown");
    }

    // The same reply on both screens: each figure that both Parts give reads the same, the
    // remainder of 0,50 included.
    void bothScreensShowOneInvoiceAlike() {
        QVERIFY(rig.start(this));
        serveInvoice(*rig.backend);
        FinanceController* fc = rig.open(QStringLiteral("Administrator"));
        QVERIFY(fc);
        InvoicesDetailView* finance = openFinancePage(fc);
        QVERIFY(finance);
        qb::Navigator::instance().toNamed("/biling");
        auto* bc = qb::Registry::instance().find<BilingController>();
        QVERIFY(bc && bilingIdle(bc));
        BilingStatement* statement = openStatement(bc);
        QVERIFY(statement);

        const QList<std::tuple<QString, QString, QString>> pairs{
            {"invoiceRemaining", "bilingRemainingAmount", "IDR 1"},
            {"invoiceSubTotal", "bilingTotalAmountAmount", "IDR 186.969.149"},
            {"invoiceDiscount", "bilingDiscountAmountAmount", "IDR 1.869.691"},
            {"invoiceVat", "bilingVatAmountAmount", "IDR 20.361.040"},
            {"invoiceTotal", "bilingTotalWithVatAmount", "IDR 205.460.499"},
        };
        for (const auto& [mine, theirs, text] : pairs) {
            QCOMPARE(labelText(finance, mine), text);
            QCOMPARE(labelText(statement, theirs), text);
        }
        // The hourly line: its sub-line and amount alike on both.
        auto* line = statement->findChild<QWidget*>(QStringLiteral("bilingStatementLine1"));
        QCOMPARE(labelText(finance, "invoiceDetailLine1"), QString("1.234,57 Hour x IDR 150.000,50"));
        QCOMPARE(labelText(line, "bilingStatementLineQty"), QString("1.234,57 Hour x IDR 150.000,50"));
        QCOMPARE(labelText(finance, "invoiceDetailAmount1"), QString("IDR 185.185.667"));
        QCOMPARE(labelText(line, "bilingStatementLineAmount"), QString("IDR 185.185.667"));
        // The "kWh" line: the Administrator's sub-line on the finance page, none on the statement.
        QCOMPARE(labelText(finance, "invoiceDetailLine0"), QString("1.234,50 kWh x IDR 1.444,70"));
        QVERIFY(!statement->findChild<QWidget*>(QStringLiteral("bilingStatementLine0"))->findChild<QLabel*>("bilingStatementLineQty"));
    }
};

QB_TEST(MoneyFiguresTest)

#include "money_figures_test.moc"
