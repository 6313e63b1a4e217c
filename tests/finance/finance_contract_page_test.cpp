/*
 * Runs the contract detail page against a scripted backend and checks what its labels, statement
 * rows and dialogs show. A page test opens a controller, scripts the JSON reply for the contract,
 * pushes the page through the navigator and waits for the loading flag to fall before it looks
 * widgets up by object name. Replies have to be scripted before the push or click that requests
 * them. Dialogs are found as the navigator's current route, and a desktop double records the
 * addresses and folder requests that would otherwise reach the platform. The figure tests skip the
 * page and call the formatting functions directly.
 */
#include "finance_fixture.h"

#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "platform/desktop.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QToolButton>

using qb::Json;
using namespace financefixture;

namespace {

// The id in this path has to match the default id of push(), otherwise the scripted reply does not
// belong to the contract the page asks for.
const QString kPageContractEdit = QStringLiteral("/api/v1/billing/contract/c-1/edit");

// Records what the page hands to the desktop instead of carrying it out. openUrl() reports
// success, so the caller goes on as if the address had opened, and pickFolder() answers at once
// with the preset folder, so no native dialog can block the test.
struct ContractPageDesktop : qb::Desktop {
    QStringList opened;
    QString folder;
    int folderAsks = 0;
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
    QString pickFolder(QWidget*, const QString&) override {
        ++folderAsks;
        return folder;
    }
};

// An empty string leaves the date field as the default constructor made it, which is how the "no
// end" row gets a contract without an end date. Other text is stored unparsed, so an unreadable
// date such as "soon" reaches the view's own parsing.
finance::billing_contract_detail::Data periodOf(const char* start, const char* end) {
    finance::billing_contract_detail::Data d;
    if (*start) d.startDate = QString::fromLatin1(start);
    if (*end) d.endDate = QString::fromLatin1(end);
    return d;
}

}  // namespace

// The contract page as the user sees it: the cards' figures, the statement rows, the veil, and
// the print dialog its rows open.
class FinanceContractPageTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Registered by raw pointer in initTestCase(), so it is a member that lasts for the whole run,
    // and cleanupTestCase() takes it out before this object is destroyed.
    ContractPageDesktop desktop;
    QTemporaryDir dir;

    // Pushes the page as the application would, by route with the contract id as argument. The
    // builder holds the controller through a QPointer, so a call after the controller's deletion
    // would pass null and not a dangling pointer. The result is null when the current widget is
    // not a ContractDetailView, so callers check it first. The page is shown because isVisible()
    // on the veil is false while its window is hidden.
    ContractDetailView* push(FinanceController* c, const QString& id = QStringLiteral("c-1")) {
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new ContractDetailView(guard); },
                                                  QStringLiteral("ContractDetailView"),
                                                  {{ContractDetailView::kContractIdArgument, id}}, {});
        auto* page = qobject_cast<ContractDetailView*>(qb::Navigator::instance().currentWidget());
        if (page) {
            page->resize(1400, 1000);
            page->show();
        }
        return page;
    }
    static QString text(QWidget* page, const QString& name) {
        auto* l = page->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Looked up anew on each call because a click can open or close the dialog. Null means that
    // the current route is a page.
    static QWidget* dialog() {
        auto& nav = qb::Navigator::instance();
        return nav.isDialog(nav.currentRouteId()) ? nav.currentWidget() : nullptr;
    }
    static QString status() {
        auto* l = dialog() ? dialog()->findChild<QLabel*>(QStringLiteral("printDialogStatus")) : nullptr;
        return l ? l->text() : QStringLiteral("<none>");
    }
    // QVERIFY returns from this helper alone: the failure is recorded, but the calling test runs
    // on. click() does nothing on a disabled button, so a press without effect can mean either a
    // disabled button or a handler that refused.
    static void press(const char* name) {
        QVERIFY(dialog());
        auto* b = dialog()->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY(b);
        b->click();
    }

private slots:
    void initTestCase() {
        installRoutes();
        qb::Desktop::setInstance(&desktop);
    }
    void cleanupTestCase() { qb::Desktop::setInstance(nullptr); }
    // Runs before each test and each data row, so what one row recorded on the desktop double
    // cannot count in the next.
    void init() {
        QVERIFY(rig.start(this));
        desktop.opened.clear();
        desktop.folderAsks = 0;
        desktop.folder = dir.path();
    }
    void cleanup() { rig.stop(); }

    // The expected count is the number of full months between the dates plus one. From 2024-01-15
    // to 2024-12-14 ten full months have passed, giving 11; one day later the eleventh is
    // complete, giving 12.
    void billingMonths_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("rent");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("left");
        QTest::newRow("day before") << "2024-01-15" << "2024-12-14" << 0 << "11" << "11";
        QTest::newRow("day reached") << "2024-01-15" << "2024-12-15" << 0 << "12" << "12";
        QTest::newRow("next year") << "2024-01-15" << "2025-01-15" << 0 << "13" << "13";
        // The 30th does not reach the start day 31, so eleven full months count and the result is
        // 12, not 13.
        QTest::newRow("month end") << "2024-01-31" << "2025-01-30" << 0 << "12" << "12";
        QTest::newRow("three billed") << "2024-01-15" << "2024-12-15" << 3 << "12" << "9";
        // One full month plus one gives 2, and three billed invoices leave -1: the remainder is
        // not clamped at zero.
        QTest::newRow("over billed") << "2024-01-15" << "2024-02-15" << 3 << "2" << "-1";
        // When a date is missing or unreadable both texts are empty, so that an unknown period
        // does not read as zero months.
        QTest::newRow("no end") << "2024-01-15" << "" << 0 << "" << "";
        QTest::newRow("unreadable start") << "soon" << "2024-12-15" << 0 << "" << "";
    }
    void billingMonths() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, rent);
        // The byte arrays behind these pointers live until the end of the full expression, long
        // enough for periodOf() to copy them into strings.
        const auto d = periodOf(start.toLatin1().constData(), end.toLatin1().constData());
        QTEST(ContractDetailView::billingMonthsText(d), "months");
        QTEST(ContractDetailView::monthsLeftText(d, rent), "left");
    }

    void usage_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("discount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("total");
        // 1500.00 less 10 percent is 1350.00, written with a dot for thousands and a comma for
        // decimals. The price drops its zero cents, while the total keeps them.
        QTest::newRow("whole") << "1500.00" << 10 << "1.500" << "1.350,00";
        QTest::newRow("cents") << "1500.50" << 0 << "1.500,50" << "1.500,50";
        // The dash marks an absent price, which usage() turns into nullopt. Both figures then read
        // "0,00", so dropping zero cents does not apply to a missing price.
        QTest::newRow("missing") << "-" << 10 << "0,00" << "0,00";
    }
    void usage() {
        QFETCH(QString, price);
        QFETCH(int, discount);
        const std::optional<QString> p = price == u"-" ? std::nullopt : std::optional<QString>(price);
        QTEST(moneyfigure::plnPrice(p, moneyfigure::PlnDecimals::DropZeroCents), "shown");
        QTEST(moneyfigure::plnTotalPrice(p, discount), "total");
    }

    // The page loads its contract under the veil, then shows its cards, chart and statement.
    void thePageShowsItsContract() {
        // In December the usage card names January of the next year.
        billing::setClock([] { return QDateTime(QDate(2026, 12, 20), QTime(8, 0), Qt::UTC); });
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Set by hand before the page exists; the load must leave it alone, since the ongoing card
        // is later expected to show "1.234,50".
        c->contract().harvest.set(c->contract().ticket(), 1234.5);
        rig.backend->onJson("GET", kPageContractEdit, sample::contractDetailReply());
        // Holding the reply keeps the page in its loading state, so the veil and the blank body
        // can be checked without racing the answer.
        rig.backend->hold("GET", kPageContractEdit);
        ContractDetailView* page = push(c);
        QVERIFY(page);
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        QVERIFY(page->veil() && page->veil()->isVisible());
        QVERIFY(page->findChild<QWidget*>("contractDetailBlank"));
        rig.backend->release(0);
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        // The statement rows need the invoice list as well as the detail, so both loads have to
        // end before the veil and the rows are checked.
        QTRY_VERIFY(!c->lists().isLoadingInvoice());
        QVERIFY(!page->veil());
        QCOMPARE(text(page, "contractHeading"), ContractDetailView::heading(c->contract().contractDetail()));
        // The comparison above uses the view's own heading() and would also pass if both sides
        // were empty.
        QVERIFY(!text(page, "contractHeading").isEmpty());
        QVERIFY(!text(page, "contractAddress").contains(u'\n'));
        auto* number = page->findChild<CardWithNo*>("contractNoCard");
        QVERIFY(number);
        QCOMPARE(number->valueLabel()->text(), QString("KTR/RENT/2026/001"));
        QCOMPARE(text(page, "startBillingCardFirst"), QString("January"));
        QCOMPARE(text(page, "startBillingCardValue"), QString("2026"));
        QCOMPARE(text(page, "billingMonthsCardFirst"), QString("36"));
        QCOMPARE(text(page, "billingMonthsLeftCardFirst"),
                 QString::number(36 - c->contract().rentInvoiceCount()));
        QCOMPARE(text(page, "plnPriceCardValue"), QString("1.444,70"));
        QCOMPARE(text(page, "discountCardFirst"), QString("10"));
        QCOMPARE(text(page, "onGoingCardValue"), QString("1.234,50"));
        QCOMPARE(text(page, "usageMonthText"), QString("January 2027"));
        QVERIFY(page->findChild<ChartColumn*>("contractHarvestChart"));
        // The expected number comes from the controller, and the two lookups pin the end of the
        // list: with 3 invoices statementRow2 exists and statementRow3 does not. Zero rows would
        // make the first lookup ask for index -1.
        const int rows = int(c->contract().contractInvoices.size());
        QVERIFY(rows > 0);
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("statementRow%1").arg(rows - 1)));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("statementRow%1").arg(rows)));
        QVERIFY(page->findChild<QWidget*>("contractSettings"));

        // Without invoices the statement has its title and no rows.
        c->contract().contractInvoices.assign(c->contract().ticket(), {});
        // Checked without waiting, so the page has to rebuild the statement while the assignment
        // runs. A row still parented to the page and merely queued for deletion would be found
        // here.
        QVERIFY(!page->findChild<QWidget*>("statementRow0"));
        QVERIFY(page->findChild<QWidget*>("addContractInvoice"));
    }

    // A row's print button opens the one print dialog over the finance controller's print.
    void printFromARow_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ready") << true << "https://files.quorbit.example/inv.pdf" << true;
        QTest::newRow("failed") << false << "" << false;
        // The print itself succeeds and the status reads "Invoice ready", yet the address must not
        // be handed to the desktop because it is a file address and not a web one.
        QTest::newRow("file address") << true << "file:///etc/passwd" << false;
    }
    void printFromARow() {
        QFETCH(bool, ok);
        QFETCH(QString, address);
        QFETCH(bool, opens);
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("GET", kPageContractEdit, sample::contractDetailReply());
        ContractDetailView* page = push(c);
        QVERIFY(page);
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        // The print buttons belong to the statement rows, which can appear later than the contract
        // detail, so they get a wait of their own.
        QTRY_VERIFY(page->findChild<QWidget*>("statementPrint0"));
        // An earlier print left its address.
        c->contract().printUrl = QStringLiteral("https://files.quorbit.example/old.pdf");
        // Index 0 matches statementPrint0, so the path scripted below is the one that this row's
        // button requests.
        const QString id = c->contract().contractInvoices.at(0).id.value_or(QString());
        const QString path = QStringLiteral("/api/v1/billing/invoice/%1/print").arg(id);
        rig.backend->onJson("GET", path, ok ? Json{{"status", true}, {"data", address.toStdString()}}
                                            : Json{{"status", false}, {"message", "No"}});
        // Keeps the print unanswered so that the waiting state of the dialog can be tested.
        rig.backend->hold("GET", path);
        auto* print = page->findChild<QAbstractButton*>("statementPrint0");
        QVERIFY(print);
        print->click();
        QVERIFY(dialog());
        QCOMPARE(dialog()->findChild<QLabel*>("dialogHeading")->text(), QString("Print Invoice"));
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        QCOMPARE(c->payment().invoiceId(), id);
        QCOMPARE(status(), QString("Invoice is being created, please wait a moment"));
        // While the print is pending, viewing, downloading and closing must have no effect. If the
        // view button used the address left by the earlier print, it would show up in
        // desktop.opened.
        press("printViewPdf");
        press("printDownloadPdf");
        dialog()->findChild<QToolButton*>(QStringLiteral("dialogHeadingClose"))->click();
        QVERIFY(dialog());
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(desktop.folderAsks, 0);
        rig.backend->release(0);
        QTRY_COMPARE(status(), QString(ok ? "Invoice ready" : "Invoice failed"));
        press("printViewPdf");
        // In the failed row this also proves that the earlier print's address is not opened in
        // place of the missing one.
        QCOMPARE(desktop.opened, opens ? QStringList{address} : QStringList{});
        if (!ok) {
            press("printDownloadPdf");
            QCOMPARE(desktop.folderAsks, 0);
        }
        // The same cross that was ignored during the wait closes the dialog once a result is in,
        // whether it succeeded or failed.
        dialog()->findChild<QToolButton*>(QStringLiteral("dialogHeadingClose"))->click();
        QVERIFY(!dialog());
    }

    // 1000 units at 1500.00 make 1.500.000, and 10 percent off leaves 1.350.000. A missing price
    // counts as zero and does not blank the text. Quantities and prices arrive as decimal strings
    // and lose their zero decimals, so "2.00" becomes "2".
    void itemFigures() {
        QCOMPARE(moneyfigure::harvestEstimate(1000, QStringLiteral("1500.00"), 10), QString("IDR 1.350.000"));
        QCOMPARE(moneyfigure::harvestEstimate(0, std::nullopt, 0), QString("IDR 0"));
        QCOMPARE(moneyfigure::subLine(QStringLiteral("2.00"), QStringLiteral("Pcs"), QStringLiteral("150000.00")),
                 QString("2 Pcs x IDR 150.000"));
        QCOMPARE(moneyfigure::whole(QStringLiteral("300000.00")), QString("300.000"));
    }

    // The two sections: rows by type with their figures and crosses while open; locked, the grey
    // card and no "Add Item"; a cross deletes at once.
    void itemSections_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("open") << false;
        QTest::newRow("locked") << true;
    }
    void itemSections() {
        QFETCH(bool, locked);
        // The date decides the lock: with the sample contract 1 March 2026 is locked and 6 January
        // 2026 is still open. The flag is captured by value because the clock is called long after
        // this statement.
        billing::setClock([locked] {
            return locked ? QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC) : QDateTime(QDate(2026, 1, 6), QTime(8, 0), Qt::UTC);
        });
        FinanceController* c = rig.open();
        QVERIFY(c);
        Json reply = sample::contractDetailReply();
        // Fixed here so that the estimate can be worked out: 1000 × 1500.00 less 10 percent is the
        // expected 1.350.000.
        reply["data"]["pln_price"] = "1500.00";
        reply["data"]["discount"] = 10;
        Json items = Json::array();
        items.push_back({{"id", "ci-1"}, {"billing_project_contract_id", "c-1"}, {"type", "Harvest"}, {"item", {{"name", "Sewa PLTS"}}}});
        // This type belongs to neither section. It must not turn up as a second harvest row, which
        // the harvestRow1 check covers.
        items.push_back({{"id", "ci-9"}, {"billing_project_contract_id", "c-1"}, {"type", "Other"}});
        // The locked case gets no maintenance item, so its section is empty and the missing hint
        // can be checked.
        if (!locked)
            items.push_back({{"id", "ci-2"}, {"billing_project_contract_id", "c-1"}, {"type", "Maintenance"}, {"qty", "2.00"},
                             {"unit", "Pcs"}, {"price", "150000.00"}, {"amount", "300000.00"}, {"item", {{"name", "Cleaning"}}}});
        reply["data"]["items"] = items;
        rig.backend->onJson("GET", kPageContractEdit, reply);
        ContractDetailView* page = push(c);
        QVERIFY(page);
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        // Set after the load this time, so the estimate label has to follow a change made while
        // the page is showing.
        c->contract().harvest.set(c->contract().ticket(), 1000);
        QCOMPARE(c->contract().contractItemsLocked(), locked);
        QCOMPARE(text(page, "harvestEstimate"), QString("IDR 1.350.000"));
        QVERIFY(!page->findChild<QWidget*>("harvestRow1"));
        QCOMPARE(bool(page->findChild<QWidget*>("harvestAddItem")), !locked);
        QCOMPARE(bool(page->findChild<QWidget*>("maintenanceAddItem")), !locked);
        QCOMPARE(bool(page->findChild<QWidget*>("harvestDelete0")), !locked);
        if (locked) {
            // Without "Add Item" no hint points at it.
            QVERIFY(page->findChild<QWidget*>("maintenanceEmpty"));
            QVERIFY(!page->findChild<QWidget*>("maintenanceAddHint"));
            // The remaining steps need a maintenance row and its cross, which the locked case does
            // not have.
            return;
        }
        QCOMPARE(text(page, "maintenanceLine"), QString("2 Pcs x IDR 150.000"));
        QCOMPARE(text(page, "maintenanceAmount"), QString("300.000"));
        // While the flag is set the saving sign replaces the rows. It has to be reset below, or
        // there would be no cross to click.
        c->contract().isSavingMaintenanceItem.set(c->contract().ticket(), true);
        QVERIFY(page->findChild<QWidget*>("maintenanceSaving"));
        QVERIFY(!page->findChild<QWidget*>("maintenanceRow0"));
        c->contract().isSavingMaintenanceItem.set(c->contract().ticket(), false);
        const QString del = QStringLiteral("/api/v1/billing/contract/item/c-1/ci-2/delete");
        // The backend refuses the deletion, so the row must still be there afterwards.
        rig.backend->onJson("DELETE", del, Json{{"status", false}, {"message", "No"}});
        rig.backend->clearRequests();
        auto* cross = page->findChild<QAbstractButton*>("maintenanceDelete0");
        QVERIFY(cross);
        cross->click();
        // A single click leads straight to one request, with no confirmation dialog in between.
        QTRY_COMPARE(rig.backend->requestsTo(del).size(), qsizetype(1));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QVERIFY(page->findChild<QWidget*>("maintenanceRow0"));
        // An empty section beside its "Add Item" says where to add.
        c->contract().maintenanceItems.assign(c->contract().ticket(), {});
        QTRY_VERIFY(page->findChild<QWidget*>("maintenanceEmpty"));
        QVERIFY(page->findChild<QWidget*>("maintenanceAddHint"));
    }

    // The maintenance dialog: the picker's ask, the qty refusal beyond 64 bits, the grouped
    // price, and "Submit" refused while nothing is chosen or a field is empty.
    void detailItemDialog() {
        // No page is pushed here: openDetailItem() needs nothing but the controller, so the dialog
        // is tested without a loaded contract.
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("GET", "/api/v1/billing/item/index", sample::billingItemListReply());
        rig.backend->clearRequests();
        ContractDetailView::openDetailItem(*c, QStringLiteral("Maintenance"));
        QVERIFY(dialog());
        QTRY_VERIFY(!c->contract().isLoadingBillingItem());
        // value(0) gives an empty record when no request was made, so the checks below fail
        // cleanly instead of reading past the end of the list.
        const RecordedRequest r = rig.backend->requestsTo("/api/v1/billing/item/index").value(0);
        QCOMPARE(r.queryValue("q_category"), QString("Maintenance"));
        QCOMPARE(r.queryValue("q_paging"), QString("1000"));
        auto* qty = dialog()->findChild<InputVeltaroText*>("detailItemQty");
        auto* price = dialog()->findChild<InputVeltaroText*>("detailItemPrice");
        QVERIFY(qty && price);
        QTest::keyClicks(qty->editor(), "12");
        // Together with the "12" before it this makes 22 digits, while the largest signed 64-bit
        // number has 19. A 19-digit text can still be too large, so the length check alone is not
        // enough and the conversion is tried too. It would also fail on grouping dots, so the
        // quantity has to stay ungrouped, unlike the price.
        QTest::keyClicks(qty->editor(), "34567890123456789999");
        QVERIFY(qty->text().size() <= 19);
        bool fits = false;
        qty->text().toLongLong(&fits);
        QVERIFY(fits);
        // Typed key by key so that the grouping is applied during input, as it is for a user.
        QTest::keyClicks(price->editor(), "1500000");
        QCOMPARE(price->text(), QString("1.500.000"));
        // The quantity is emptied and the price stays filled, so once an item is chosen the second
        // submit can fail on the quantity alone.
        qty->setText(QString());
        auto* submit = dialog()->findChild<QAbstractButton*>("dialogFilledButton");
        QVERIFY(submit);
        submit->click();
        QVERIFY(dialog());  // nothing chosen
        auto* picker = dialog()->findChild<DropdownVeltaro*>("detailItemPicker");
        QVERIFY(picker);
        picker->choose(0);
        // Choosing in the picker has to reach the controller, because the selection is kept there
        // and not just in the dropdown.
        QVERIFY(!c->contract().selectedBillingItem().isEmpty());
        submit->click();
        QVERIFY(dialog());
        QCOMPARE(qty->errorText(), QString("Please Enter Qty"));
    }

    // The harvest dialog's "Submit" with an item chosen closes the dialog and stores the item.
    void harvestDialogStores() {
        // A date on which the contract is still open, as in itemSections(); when locked, the page
        // has no "Add Item" button to click.
        billing::setClock([] { return QDateTime(QDate(2026, 1, 6), QTime(8, 0), Qt::UTC); });
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("GET", kPageContractEdit, sample::contractDetailReply());
        rig.backend->onJson("GET", "/api/v1/billing/item/index", sample::billingItemListReply());
        rig.backend->onJson("POST", "/api/v1/billing/contract/item/c-1/store", Json{{"status", true}, {"message", "OK"}});
        ContractDetailView* page = push(c);
        QVERIFY(page);
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        auto* add = page->findChild<QAbstractButton*>("harvestAddItem");
        QVERIFY(add);
        add->click();
        QVERIFY(dialog());
        QTRY_VERIFY(!c->contract().isLoadingBillingItem());
        // The picker asks for the category "Rent", although the item is then stored with the type
        // "Harvest". The two names are not interchangeable.
        QCOMPARE(rig.backend->requestsTo("/api/v1/billing/item/index").value(0).queryValue("q_category"), QString("Rent"));
        // The harvest dialog has no quantity field, so choosing an item is enough to submit it.
        QVERIFY(!dialog()->findChild<InputVeltaroText*>("detailItemQty"));
        dialog()->findChild<DropdownVeltaro*>("detailItemPicker")->choose(0);
        // Read before submitting, so the comparison with the request body does not depend on what
        // happens to the selection afterwards.
        const QString chosen = c->contract().selectedBillingItem();
        // Drops the requests of the first load, so the counts below cover just the store and the
        // reload of the contract that follows it.
        rig.backend->clearRequests();
        dialog()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_VERIFY(!dialog());
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/billing/contract/item/c-1/store").size(), qsizetype(1));
        const Json body = rig.backend->requestsTo("/api/v1/billing/contract/item/c-1/store")[0].json;
        QCOMPARE(QString::fromStdString(body.value("billing_item_id", std::string())), chosen);
        QCOMPARE(QString::fromStdString(body.value("type", std::string())), QString("Harvest"));
        QTRY_COMPARE(rig.backend->requestsTo(kPageContractEdit).size(), qsizetype(1));
    }

    // "Add Invoice" of the page pushes the invoice form for this contract.
    void addInvoiceFromThePage() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("GET", kPageContractEdit, sample::contractDetailReply());
        ContractDetailView* page = push(c);
        QVERIFY(page);
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        auto* add = page->findChild<QAbstractButton*>("addContractInvoice");
        QVERIFY(add);
        add->click();
        QTRY_COMPARE(qb::Navigator::instance().currentWidget()->objectName(), QString("FormInvoiceView"));
        // The form learns its contract from the route arguments alone in this check: the invoice
        // type, the contract number for display and the id.
        const QVariantMap args = qb::Navigator::instance().arguments();
        QCOMPARE(args.value("type").toString(), QString("Harvest"));
        QCOMPARE(args.value("contractNo").toString(), QString("KTR/RENT/2026/001"));
        QCOMPARE(args.value("billingContractId").toString(), QString("c-1"));
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the moc include below
// is needed for its slots to be found and linked.
QB_TEST(FinanceContractPageTest)

#include "finance_contract_page_test.moc"
