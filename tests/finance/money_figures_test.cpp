/*
 * Checks the text of money and quantity figures at two levels. The figures rows go through
 * moneyFigureShown straight to the formatting functions and compare exact strings, with no page
 * involved. The other tests start the rig, give its fake backend one reply, open the finance and
 * the billing page on it and compare their labels. Routes are installed once for the class, while
 * the rig is stopped after each row. Replies have to be registered before a page asks for them,
 * and the billing controller is looked up only once its route is open.
 */
#include "patience.h"
#include "money_twin_fixture.h"

#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/molekul/biling/card_with_unit.h"
#include "infrastructure/component/molekul/biling/card_with_value.h"
#include "infrastructure/component/molekul/biling/view/biling_detail_contract.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "test_registry.h"

using namespace bilingfixture;
using namespace moneytwin;

namespace {

// The figures the finance and the billing pages write through one function each.
enum class MoneyFigure {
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
std::optional<QString> presentText(const QString& text) {
    // Tests for null, not for empty: an empty text is still a value that the reply carries, and
    // isEmpty() would turn it into a missing key.
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

// Maps one row to one call of the function under test. A figure that needs fewer inputs ignores
// the rest, so b and percent may hold anything there.
QString moneyFigureShown(MoneyFigure figure, const QString& a, const QString& b, int percent) {
    switch (figure) {
    case MoneyFigure::Remaining: return moneyfigure::remaining(presentText(a), presentText(b));
    case MoneyFigure::Discount: return moneyfigure::discount(presentText(a), percent);
    case MoneyFigure::SubLine: return moneyfigure::subLine(presentText(a), QStringLiteral("kWh"), presentText(b));
    case MoneyFigure::MaintenanceLine: return moneyfigure::subLine(presentText(a), QStringLiteral("Pcs"), presentText(b));
    case MoneyFigure::LineAmount: return moneyfigure::amount(presentText(a));
    // Both PLN prices use one function and differ only in the decimals mode: "1500.00" reads 1.500
    // here and 1.500,00 in the billing case below.
    case MoneyFigure::FinancePlnPrice: return moneyfigure::plnPrice(presentText(a), moneyfigure::PlnDecimals::DropZeroCents);
    case MoneyFigure::BillingPlnPrice: return moneyfigure::plnPrice(presentText(a), moneyfigure::PlnDecimals::Two);
    case MoneyFigure::PlnTotalPrice: return moneyfigure::plnTotalPrice(presentText(a), percent);
    case MoneyFigure::PriceAfterDiscount:
        // Takes the text as typed into a form, so there is no missing key to model and the percent
        // is passed as text too. An empty result becomes a marker that no real price can equal.
        return FinanceController::priceAfterDiscountOf(a, QString::number(percent)).value_or(QStringLiteral("<unchanged>"));
    // The quantity is fixed at 1000 kWh, which lifts thousandths of the price into whole rupiah:
    // 1500.005 gives 1.500.005, less 10 % is 1.350.004,5, shown as IDR 1.350.005.
    case MoneyFigure::HarvestEstimate: return moneyfigure::harvestEstimate(1000, presentText(a), percent);
    case MoneyFigure::Percent: return moneyfigure::percent(a).value_or(QStringLiteral("<none>"));
    }
    // Each enumerator returns above, so this is reached only by an int cast to a value outside the
    // enum.
    return {};
}

// The figures that both screens show of one invoice or contract, each row read on both.
enum class TwinFigure {
    KwhThisMonth,     // the invoice's "kWh" line of quantity `value`
    PlnPrice,         // the contract's `pln_price`
    OnGoing,          // this month's harvest, a JSON number
    HarvestEstimate,  // this month's harvest `value` at the `pln_price` `price` (finance only)
};

// The id in this path, the id in twinContract's reply and the argument given to ContractDetailView
// must all be c-1, because pushFinanceContract waits for exactly that id.
const QString kTwinContractEdit = QStringLiteral("/api/v1/billing/contract/c-1/edit");

// The sample contract with one harvest item, at `price`, no discount.
Json twinContract(const QString& price) {
    Json reply = sample::contractDetailReply();
    reply["data"]["id"] = "c-1";
    reply["data"]["pln_price"] = price.toStdString();
    // With no discount the estimate is plain quantity times price, so the expected texts can be
    // worked out from the row alone.
    reply["data"]["discount"] = 0;
    reply["data"]["items"] = Json::array({{{"id", "ci-1"}, {"billing_project_contract_id", "c-1"}, {"type", "Harvest"},
                                           {"item", {{"name", "Sewa PLTS"}}}}});
    return reply;
}

// Returns the page only once its contract has arrived, and null if another widget is on top or the
// wait runs out. Callers must check the result before reading labels.
ContractDetailView* pushFinanceContract(FinanceController* c) {
    // The page factory holds a guarded pointer, which turns null if the controller is destroyed
    // instead of dangling.
    QPointer<FinanceController> guard = c;
    qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new ContractDetailView(guard); },
                                              QStringLiteral("ContractDetailView"),
                                              {{ContractDetailView::kContractIdArgument, QStringLiteral("c-1")}}, {});
    auto* page = qobject_cast<ContractDetailView*>(qb::Navigator::instance().currentWidget());
    // A null page ends the check before any waiting. The id is compared as well as the loading
    // flag, so that a finished load counts only if it brought this contract.
    const bool loaded = page && qbtest::waitFor([c] {
        return !c->contract().isLoadingDetail() && c->contract().contractDetail().id == QStringLiteral("c-1");
    });
    return loaded ? page : nullptr;
}

}  // namespace

// Every money and quantity figure that finance and billing both show, over the same kinds of
// text: whole, a fraction left over, a finer quantity, unreadable and missing.
class MoneyFiguresTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() { installBothRoutes(); }
    // Also runs after the figures rows, which never start the rig, so stop() has to accept a rig
    // that is not running.
    void cleanup() { rig.stop(); }

    void figures_data() {
        QTest::addColumn<int>("figure");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown");
        // A default-constructed QString is null, and presentText turns that into an absent value.
        // The "" of the "typed nothing" row is empty but not null, so the two are not
        // interchangeable.
        const QString none;  // the key is missing
        // The values must be streamed in the order of the addColumn calls. The enum travels as int
        // to match its column, and figures() casts it back.
        auto row = [](const char* name, MoneyFigure f, const QString& a, const QString& b, int percent, const char* text) {
            QTest::newRow(name) << int(f) << a << b << percent << QString::fromUtf8(text);
        };
        // Remaining is total minus paid, rounded once to whole rupiah with halves going up:
        // 1000000.00 - 999999.60 = 0,40 gives 0, while 0,50 gives 1.
        row("remaining whole", MoneyFigure::Remaining, "400000.00", "1000000.00", 0, "IDR 600.000");
        row("remaining 0,40 left", MoneyFigure::Remaining, "999999.60", "1000000.00", 0, "IDR 0");
        row("remaining 0,50 left", MoneyFigure::Remaining, "999999.50", "1000000.00", 0, "IDR 1");
        row("remaining 0,99 left", MoneyFigure::Remaining, "999999.01", "1000000.00", 0, "IDR 1");
        row("remaining paid in full", MoneyFigure::Remaining, "1000000.00", "1000000.00", 0, "IDR 0");
        // The difference is -0,50. Its size is rounded to 1 and the sign is told by the suffix,
        // not by a minus.
        row("remaining 0,50 overpaid", MoneyFigure::Remaining, "1000000.50", "1000000.00", 0, "IDR 1 (Overpaid)");
        row("remaining finer total", MoneyFigure::Remaining, "0", "1234.567", 0, "IDR 1.235");
        // If either text cannot be read, the amount stays blank after "IDR ". The next row shows
        // that grouping dots make a reply text unreadable, since there the dot is the decimal
        // point.
        row("remaining paid unreadable", MoneyFigure::Remaining, "12a", "1000000.00", 0, "IDR ");
        row("remaining total unreadable", MoneyFigure::Remaining, "0", "1.000.000", 0, "IDR ");
        // Missing differs from unreadable: it counts as zero. With no total, 0 - 0.50 comes out as
        // overpaid in the next row.
        row("remaining paid missing", MoneyFigure::Remaining, none, "1000000.00", 0, "IDR 1.000.000");
        row("remaining total missing", MoneyFigure::Remaining, "0.50", none, 0, "IDR 1 (Overpaid)");

        row("discount whole", MoneyFigure::Discount, "2500000.00", none, 10, "IDR 250.000");
        row("discount 0,50 rounds up", MoneyFigure::Discount, "5.00", none, 10, "IDR 1");
        row("discount 0,40 rounds down", MoneyFigure::Discount, "4.00", none, 10, "IDR 0");
        // 1 % of 1000.50 is 10,005, which rounds down to 10.
        row("discount of 1000.50 at 1 %", MoneyFigure::Discount, "1000.50", none, 1, "IDR 10");
        row("discount unreadable", MoneyFigure::Discount, "abc", none, 10, "IDR ");
        row("discount missing", MoneyFigure::Discount, none, none, 10, "IDR 0");

        // Quantity and price each keep two decimals, or none when the value is whole. The line is
        // text only; the two are not multiplied.
        row("kWh line 1234.5", MoneyFigure::SubLine, "1234.5", "1444.70", 0, "1.234,50 kWh x IDR 1.444,70");
        row("kWh line 1234.567", MoneyFigure::SubLine, "1234.567", "1444.70", 0, "1.234,57 kWh x IDR 1.444,70");
        row("kWh line whole", MoneyFigure::SubLine, "1000.00", "1444.00", 0, "1.000 kWh x IDR 1.444");
        // Unreadable text is passed through unchanged, so "1,5" here is the raw input and not a
        // formatted 1.5, which would read 1,50.
        row("kWh line unreadable", MoneyFigure::SubLine, "1,5", "1444.70", 0, "1,5 kWh x IDR 1.444,70");
        row("kWh line missing", MoneyFigure::SubLine, none, none, 0, "0 kWh x IDR 0");

        row("maintenance whole", MoneyFigure::MaintenanceLine, "2.00", "150000.00", 0, "2 Pcs x IDR 150.000");
        row("maintenance 150000.50", MoneyFigure::MaintenanceLine, "2.00", "150000.50", 0, "2 Pcs x IDR 150.000,50");
        row("maintenance 1234.5", MoneyFigure::MaintenanceLine, "1234.5", "150000.00", 0, "1.234,50 Pcs x IDR 150.000");
        row("maintenance price unreadable", MoneyFigure::MaintenanceLine, "2", "150k", 0, "2 Pcs x IDR 150k");
        row("maintenance price missing", MoneyFigure::MaintenanceLine, "2", none, 0, "2 Pcs x IDR 0");

        // Unlike the price in a sub-line, an amount is rounded to whole rupiah. Unreadable text is
        // still shown raw: the "300.000,00" a few rows down is the input itself, not a formatted
        // number.
        row("amount whole", MoneyFigure::LineAmount, "300000.00", none, 0, "IDR 300.000");
        row("amount 0,50", MoneyFigure::LineAmount, "300000.50", none, 0, "IDR 300.001");
        row("amount 0,40", MoneyFigure::LineAmount, "300000.40", none, 0, "IDR 300.000");
        row("amount 1234.567", MoneyFigure::LineAmount, "1234.567", none, 0, "IDR 1.235");
        row("amount unreadable", MoneyFigure::LineAmount, "300.000,00", none, 0, "IDR 300.000,00");
        row("amount missing", MoneyFigure::LineAmount, none, none, 0, "IDR 0");

        // Only this row drops its decimals. "1500" and "1500.001" below both read 1.500,00, so the
        // choice follows a written .00 and not the rounded value.
        row("finance PLN price .00", MoneyFigure::FinancePlnPrice, "1500.00", none, 0, "1.500");
        row("finance PLN price 1444.005", MoneyFigure::FinancePlnPrice, "1444.005", none, 0, "1.444,01");
        row("finance PLN price 1500.001", MoneyFigure::FinancePlnPrice, "1500.001", none, 0, "1.500,00");
        row("finance PLN price 1500", MoneyFigure::FinancePlnPrice, "1500", none, 0, "1.500,00");
        row("finance PLN price 150000.50", MoneyFigure::FinancePlnPrice, "150000.50", none, 0, "150.000,50");
        row("finance PLN price 1234.567", MoneyFigure::FinancePlnPrice, "1234.567", none, 0, "1.234,57");
        row("finance PLN price unreadable", MoneyFigure::FinancePlnPrice, "n/a", none, 0, "n/a");
        row("finance PLN price missing", MoneyFigure::FinancePlnPrice, none, none, 0, "0,00");
        row("billing PLN price .00", MoneyFigure::BillingPlnPrice, "1500.00", none, 0, "1.500,00");
        row("billing PLN price 150000.50", MoneyFigure::BillingPlnPrice, "150000.50", none, 0, "150.000,50");
        row("billing PLN price unreadable", MoneyFigure::BillingPlnPrice, "n/a", none, 0, "n/a");
        row("billing PLN price missing", MoneyFigure::BillingPlnPrice, none, none, 0, "0,00");

        // The price less the percentage is rounded to two decimals: 1000.50 x 0,99 = 990,495 gives
        // 990,50. Unreadable input gives an empty text here, not the raw one.
        row("PLN total 1000.50 at 1 %", MoneyFigure::PlnTotalPrice, "1000.50", none, 1, "990,50");
        row("PLN total 1445 at 10 %", MoneyFigure::PlnTotalPrice, "1445", none, 10, "1.300,50");
        row("PLN total 1500.00 at 10 %", MoneyFigure::PlnTotalPrice, "1500.00", none, 10, "1.350,00");
        row("PLN total unreadable", MoneyFigure::PlnTotalPrice, "n/a", none, 10, "");
        row("PLN total missing", MoneyFigure::PlnTotalPrice, none, none, 10, "0,00");

        // Typed text follows the display format, with dots for grouping and a comma for decimals.
        // "1.500.000" is therefore one and a half million here, though the same style is
        // unreadable in a reply.
        row("typed 1.000,50 at 1 %", MoneyFigure::PriceAfterDiscount, "1.000,50", none, 1, "990,50");
        row("typed 1.500.000 at 10 %", MoneyFigure::PriceAfterDiscount, "1.500.000", none, 10, "1.350.000,00");
        row("typed 1.000,50 at 0 %", MoneyFigure::PriceAfterDiscount, "1.000,50", none, 0, "1.000,50");
        // A lone comma holds no number, so no new price comes back. An empty field, in the next
        // row, counts as zero.
        row("typed only a comma", MoneyFigure::PriceAfterDiscount, ",", none, 10, "<unchanged>");
        row("typed nothing", MoneyFigure::PriceAfterDiscount, "", none, 10, "0,00");

        row("estimate whole", MoneyFigure::HarvestEstimate, "1500.00", none, 10, "IDR 1.350.000");
        row("estimate 1500.005 at 10 %", MoneyFigure::HarvestEstimate, "1500.005", none, 10, "IDR 1.350.005");
        // 1000 x 1000.50 less 1 % is exactly 990495, so the dot in the expected text is a grouping
        // dot.
        row("estimate 1000.50 at 1 %", MoneyFigure::HarvestEstimate, "1000.50", none, 1, "IDR 990.495");
        row("estimate unreadable", MoneyFigure::HarvestEstimate, "n/a", none, 10, "IDR ");
        row("estimate missing", MoneyFigure::HarvestEstimate, none, none, 10, "IDR 0");

        // A whole percentage loses its decimals and any other shows two. Unreadable text gives no
        // value at all, which moneyFigureShown turns into its marker.
        row("percent 2.50", MoneyFigure::Percent, "2.50", none, 0, "2,50%");
        row("percent 5.00", MoneyFigure::Percent, "5.00", none, 0, "5%");
        row("percent 7.5", MoneyFigure::Percent, "7.5", none, 0, "7,50%");
        row("percent unreadable", MoneyFigure::Percent, "five", none, 0, "<none>");
    }
    void figures() {
        QFETCH(int, figure);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, percent);
        QTEST(moneyFigureShown(MoneyFigure(figure), a, b, percent), "shown");
    }

    // Each figure read off both screens, finance and billing, from the same reply: one text.
    void eachFigureReadsAlikeOnBothScreens_data() {
        QTest::addColumn<int>("figure");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown");
        // For the estimate rows value is the harvest and price the PLN price. The other rows leave
        // price empty because the test never reads it for them.
        auto row = [](const char* name, TwinFigure f, const char* value, const char* price, const char* shown) {
            QTest::newRow(name) << int(f) << QString::fromLatin1(value) << QString::fromLatin1(price)
                                << QString::fromUtf8(shown);
        };
        // Half a hundredth rounds away from zero, never by the binary double below it.
        row("kWh 1.005", TwinFigure::KwhThisMonth, "1.005", "", "1,01");
        row("kWh 2.675", TwinFigure::KwhThisMonth, "2.675", "", "2,68");
        row("kWh 1234.5674", TwinFigure::KwhThisMonth, "1234.5674", "", "1.234,57");
        row("PLN 1444.005", TwinFigure::PlnPrice, "1444.005", "", "1.444,01");
        row("PLN 1444.70", TwinFigure::PlnPrice, "1444.70", "", "1.444,70");
        row("On Going 1.005", TwinFigure::OnGoing, "1.005", "", "1,01");
        row("On Going 2.675", TwinFigure::OnGoing, "2.675", "", "2,68");
        row("On Going 1234.5674", TwinFigure::OnGoing, "1234.5674", "", "1.234,57");
        // 1234.5674 x 1444.70 = 1.783.579,52278: rounded once (cut to 1234.567 first it read 1.783.579).
        row("estimate 1234.5674 at 1444.70", TwinFigure::HarvestEstimate, "1234.5674", "1444.70", "IDR 1.783.580");
        // 1.0005 x 1000.00 = 1000,5, which rounds up to one thousand and one.
        row("estimate 1.0005 at 1000.00", TwinFigure::HarvestEstimate, "1.0005", "1000.00", "IDR 1.001");
    }
    void eachFigureReadsAlikeOnBothScreens() {
        QFETCH(int, figure);
        QFETCH(QString, value);
        QFETCH(QString, price);
        QFETCH(QString, shown);
        const TwinFigure f = TwinFigure(figure);
        QVERIFY(rig.start(this));
        // The invoice and contract replies are both set up for every row, before any controller
        // opens, so the branches below differ only in which pages they read.
        Json invoice = invoiceWithHalfLeft();
        invoice["data"]["items"][0]["qty"] = value.toStdString();
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/%1/edit").arg(kInvoiceId), invoice);
        // The row's value is itself the price for PlnPrice, and price is used for the estimate.
        // The remaining figures get a fixed price that they do not check.
        const Json contract = twinContract(f == TwinFigure::PlnPrice ? value : f == TwinFigure::HarvestEstimate ? price : "1444.70");
        rig.backend->onJson("GET", kTwinContractEdit, contract);
        FinanceController* fc = rig.open(QStringLiteral("Administrator"));
        QVERIFY(fc);
        qb::Navigator::instance().toNamed("/biling");
        auto* bc = qb::Registry::instance().find<BilingController>();
        QVERIFY(bc && bilingIdle(bc));
        if (f == TwinFigure::KwhThisMonth) {
            BilingStatement* statement = openStatement(bc);
            QVERIFY(statement);
            QCOMPARE(statement->findChild<CardWithUnit*>("bilingKwhThisMonth")->valueLabel()->text(), shown);
            InvoicesDetailView* finance = openFinancePage(fc);
            QVERIFY(finance);
            QCOMPARE(finance->findChild<CardWithUnit*>("invoiceKwhCard")->valueLabel()->text(), shown);
            // The Administrator's sub-line of the same line on the same page.
            QVERIFY(labelText(finance, "invoiceDetailLine0").startsWith(shown + QStringLiteral(" kWh x IDR ")));
            // This figure lives on the invoice; everything below is about the contract.
            return;
        }
        // The harvest is a JSON number, so the text becomes a double first. 1.005 is then stored
        // slightly below itself, and both pages must still show 1,01. For PlnPrice the value is a
        // price, so the harvest is zero.
        const double harvest = f == TwinFigure::PlnPrice ? 0 : value.toDouble();
        // The billing state is filled directly instead of by a request, but from the same Json
        // that the backend serves to the finance page. That keeps the comparison fair.
        bc->state().contractDetail.set(bc->state().contractTicket(), qb::fromJson<finance::billing_contract_detail::Data>(contract["data"]).value());
        bc->state().harvest.set(bc->state().contractTicket(), harvest);
        // Built on the stack and never pushed to the navigator. It comes after the state is set
        // and is destroyed when the test function returns.
        BilingDetailContractView billing(bc);
        fc->contract().harvest.set(fc->contract().ticket(), harvest);
        ContractDetailView* finance = pushFinanceContract(fc);
        QVERIFY(finance);
        // Set before the push and again after the load, so this harvest is in place both while the
        // page is built and when its labels are read.
        fc->contract().harvest.set(fc->contract().ticket(), harvest);
        switch (f) {
        case TwinFigure::PlnPrice:
            QCOMPARE(labelText(finance, "plnPriceCardValue"), shown);
            // The billing card writes the currency into the value itself, while the finance card's
            // value label holds the bare number.
            QCOMPARE(billing.findChild<CardWithValue*>("bilingPlnPrice")->valueLabel()->text(), "IDR " + shown);
            break;
        case TwinFigure::OnGoing:
            QCOMPARE(labelText(finance, "onGoingCardValue"), shown);
            QCOMPARE(billing.findChild<CardWithUnit*>("bilingOnGoing")->valueLabel()->text(), shown);
            break;
        // Only HarvestEstimate gets here, since KwhThisMonth has already returned.
        default:
            // Only the finance page estimates the month's bill.
            QCOMPARE(labelText(finance, "harvestEstimate"), shown);
            break;
        }
    }

    // The same reply on both screens: each figure that both Parts give reads the same, the
    // remainder of 0,50 included.
    void bothScreensShowOneInvoiceAlike() {
        QVERIFY(rig.start(this));
        serveInvoice(*rig.backend);
        FinanceController* fc = rig.open(QStringLiteral("Administrator"));
        QVERIFY(fc);
        // The labels of this page are read after /biling and the statement have been opened on
        // top, so the test relies on the navigator keeping the page alive.
        InvoicesDetailView* finance = openFinancePage(fc);
        QVERIFY(finance);
        qb::Navigator::instance().toNamed("/biling");
        auto* bc = qb::Registry::instance().find<BilingController>();
        QVERIFY(bc && bilingIdle(bc));
        BilingStatement* statement = openStatement(bc);
        QVERIFY(statement);

        // Each entry holds the finance label name, the billing label name and the text both must
        // show. The remainder is 205460498.50 - 205460498.00 = 0,50, shown as 1, and the total's
        // own 0,50 rounds up to 499.
        const QList<std::tuple<QString, QString, QString>> pairs{
            {"bilingRemainingAmount", "bilingRemainingAmount", "IDR 1"},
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
        // The amount comes from the exact quantity: 1234.567 x 150000.50 = 185.185.667,28.
        // Multiplying the rounded 1.234,57 shown beside it would give 185.186.117.
        QCOMPARE(labelText(finance, "invoiceDetailAmount1"), QString("IDR 185.185.667"));
        QCOMPARE(labelText(line, "bilingStatementLineAmount"), QString("IDR 185.185.667"));
        // The "kWh" line: the Administrator's sub-line on the finance page, none on the statement.
        QCOMPARE(labelText(finance, "invoiceDetailLine0"), QString("1.234,50 kWh x IDR 1.444,70"));
        QVERIFY(!statement->findChild<QWidget*>(QStringLiteral("bilingStatementLine0"))->findChild<QLabel*>("bilingStatementLineQty"));
    }
};

QB_TEST(MoneyFiguresTest)

#include "money_figures_test.moc"
