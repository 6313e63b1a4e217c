/*
 * Drives the billing screen with real mouse clicks against a fake back end, then checks the
 * widgets shown, the controller's state and the requests the back end recorded. A test first
 * scripts its replies, because opening the screen already loads the lists, and then calls
 * openScreen for the controller. A click starts work that ends later, so bilingIdle or a wait
 * stands between the click and the checks. Where requests are counted, the record is cleared just
 * before the action, which leaves only what that action sent.
 */
#include "patience.h"
#include "biling_fixture.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/buttonicon/veltaro_button_icon.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/biling/biling_content.h"
#include "infrastructure/component/molekul/biling/biling_menu.h"
#include "infrastructure/component/molekul/biling/view/biling_content_view.h"
#include "infrastructure/component/molekul/biling/view/contract_content_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_list.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_model.h"
#include "infrastructure/component/organism/biling/organism_biling.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>

using qb::Json;
using namespace bilingfixture;

namespace {

// Dialogs count here as well as pages: while the sort dialog is open this is the dialog, and after
// its close mark it is the billing page again.
QWidget* bilingTop() { return qb::Navigator::instance().currentWidget(); }

// The search starts at the top widget, so a dialog's buttons are found while that dialog is on
// top. The result is null without a page or without a button of that name.
QAbstractButton* bilingDialogControl(const char* name) {
    QWidget* top = bilingTop();
    return top ? top->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

// Chips and sort halves show that they are chosen by their text colour, so brand red text is read
// as "selected".
bool bilingLooksRed(const KitButton* b) { return b->look().textColor == KitColor::argb(KitColor::brandRed); }

}  // namespace

// The billing screen as a user works it: the menu, the invoice list with its chips, cards and
// sort dialog, the contract table and its row tap.
class BilingScreenTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Turns null by itself when the page is destroyed, so cleanup can test it after a test that
    // has navigated away.
    QPointer<QWidget> screen;

    // Gives null when the controller cannot be had or the window is not exposed in time, so
    // callers verify the result before using it. The size is set before showing, so that the
    // rectangles clicked later do not depend on a default size.
    BilingController* openScreen(const QString& role = QStringLiteral("Client")) {
        BilingController* c = openBiling(role);
        if (!c) return nullptr;
        screen = bilingTop();
        screen->resize(1280, 1400);
        screen->show();
        return QTest::qWaitForWindowExposed(screen) ? c : nullptr;
    }
    // Searched anew on each call and valid only after openScreen has set the page. The result is
    // null when the page holds no such view.
    BilingContentView* invoices() const { return screen->findChild<BilingContentView*>(); }
    ContractContentView* contracts() const { return screen->findChild<ContractContentView*>(); }
    // Card controls are addressed by rectangle, in the coordinates of the list's viewport, so the
    // click goes to the viewport and not to a button widget. A null rectangle means that the card
    // does not offer the control: nothing is clicked and the result is false.
    bool pressCard(int row, InvoiceCardList::Control control) {
        InvoiceCardList* list = invoices()->cards();
        const QRect r = list->controlRect(row, InvoiceCardList::controlName(control));
        if (r.isNull()) return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        return true;
    }

private slots:
    // Routes are installed once for the whole class, while the rig is started and stopped around
    // each test.
    void initTestCase() { installBilingRoutes(); }
    // A failed check here keeps the test function from running, so the tests can rely on a started
    // rig.
    void init() { QVERIFY(rig.start(this)); }
    // The page is hidden while the rig still runs. It may be null here if a test failed before its
    // page opened.
    void cleanup() {
        if (screen) screen->hide();
        rig.stop();
    }

    // Runs as the default role, Client, which gets three chips and no delete chip. The dark
    // background marks the current menu entry, first on the invoices and then, after the click, on
    // the contracts.
    void screenOpensOnTheInvoices() {
        BilingController* c = openScreen();
        QVERIFY(c);
        QCOMPARE(bilingScreen()->appBar()->titleLabel()->text(), QString("Billing"));
        BilingMenu* menu = bilingScreen()->body()->menu();
        QCOMPARE(menu->items().size(), qsizetype(2));
        QCOMPARE(menu->items()[0]->objectName(), QString("bilingMenuInvoices"));
        QCOMPARE(menu->items()[0]->look().background, KitColor::argb(KitColor::darkText));
        QCOMPARE(invoices()->title()->text(), QString("Invoices"));
        QCOMPARE(invoices()->chips().size(), qsizetype(3));
        QVERIFY(!screen->findChild<QAbstractButton*>("invoiceChipDelete"));
        QCOMPARE(invoices()->body()->currentWidget(), invoices()->cards());
        QCOMPARE(invoices()->cards()->cards()->rowCount(), int(c->state().invoiceList.size()));
        QVERIFY(bilingLooksRed(invoices()->chips()[0]));

        // Opening has already sent requests. Without clearing them, the count of one below would
        // not show that the menu click itself loads the contracts exactly once.
        rig.backend->clearRequests();
        QTest::mouseClick(menu->items()[1], Qt::LeftButton);
        QVERIFY(bilingIdle(c));
        QCOMPARE(c->state().menuIndex(), 1);
        QCOMPARE(rig.backend->requestsTo(kContractIndex).size(), qsizetype(1));
        QVERIFY(contracts());
        QCOMPARE(menu->items()[1]->look().background, KitColor::argb(KitColor::darkText));
    }

    // The second column is the q_status value expected in the request; "All" expects it to be
    // empty.
    void chipsAskTheirStatus_data() {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("status");
        QTest::newRow("All") << 0 << "";
        QTest::newRow("Unpaid") << 1 << "Unpaid";
        QTest::newRow("Paid") << 2 << "Paid";
    }
    // Page 2 is loaded first, so that page=2 in the chip's own request shows that changing the
    // status keeps the current page.
    void chipsAskTheirStatus() {
        QFETCH(int, chip);
        QFETCH(QString, status);
        BilingController* c = openScreen(QStringLiteral("Finance"));
        QVERIFY(c);
        c->fetchBilingWithPagination(2);
        QVERIFY(bilingIdle(c));
        rig.backend->clearRequests();
        QTest::mouseClick(invoices()->chips()[chip], Qt::LeftButton);
        QVERIFY(bilingIdle(c));
        // With no request recorded, value(0) gives an empty record. The row "All" would still
        // match on its empty status, but the check for q_cancelled "false" then fails.
        const RecordedRequest r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_status"), status);
        QCOMPARE(r.queryValue("q_cancelled"), QString("false"));
        QCOMPARE(r.queryValue("page"), QString("2"));
        // Exactly the clicked chip may be red. For chip 1 the expected values run false, true,
        // false.
        for (int i = 0; i < 3; ++i) QCOMPARE(bilingLooksRed(invoices()->chips()[i]), i == chip);
    }

    // Two cards made from one sample row differ in id and status, so a difference between their
    // buttons comes from the status. The paid card in row 0 offers details but no payment
    // confirmation; the overdue one in row 1 offers it.
    void cardsOfferTheirStatusButtons() {
        Json paid = sample::invoiceListRow(sample::billingInvoices().at(0), sample::billingContracts());
        paid["status"] = "Paid";
        paid["items"] = Json::array();
        // Copied after the items were emptied, so neither card has lines.
        Json overdue = paid;
        overdue["id"] = "inv-od";
        overdue["status"] = "Overdue";
        rig.backend->onJson("GET", kInvoiceIndex, invoicePageOf({paid, overdue}));
        BilingController* c = openScreen();
        QVERIFY(c);
        InvoiceCardList* list = invoices()->cards();
        const auto name = [](InvoiceCardList::Control k) { return InvoiceCardList::controlName(k); };
        QVERIFY(!list->controlRect(0, name(InvoiceCardList::Control::Details)).isNull());
        QVERIFY(list->controlRect(0, name(InvoiceCardList::Control::PaymentConfirmation)).isNull());
        QVERIFY(list->controlRect(0, name(InvoiceCardList::Control::DeleteMark)).isNull());
        QVERIFY(list->controlRect(0, name(InvoiceCardList::Control::Tick)).isNull());
        QVERIFY(!list->controlRect(1, name(InvoiceCardList::Control::PaymentConfirmation)).isNull());
        // No line texts on a billing card without lines.
        QVERIFY(list->cards()->card(0).texts.firstItem.isEmpty());
        // An overdue invoice carries the same badge as an unpaid one; "Overdue" itself is not
        // shown there.
        QCOMPARE(list->cards()->card(1).texts.badge, QString("Unpaid"));

        // The reply must be in place before the press, which opens the payment page for this
        // invoice.
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/inv-od/edit"), sample::invoiceDetailReply());
        QVERIFY(pressCard(1, InvoiceCardList::Control::PaymentConfirmation));
        QVERIFY(qbtest::waitFor([] { return bilingTop()->objectName() == u"BilingPayment"; }));
        QCOMPARE(c->state().invoiceId(), QString("inv-od"));
    }

    // Both lists are emptied before the page opens, because the first load takes what the back end
    // holds at that moment.
    void emptyStates() {
        rig.backend->onJson("GET", kInvoiceIndex, invoicePageOf({}));
        rig.contracts.clear();
        BilingController* c = openScreen();
        QVERIFY(c);
        QCOMPARE(invoices()->body()->currentWidget(), invoices()->emptyState());
        c->state().menuIndex = 1;
        QVERIFY(contracts());
        QCOMPARE(contracts()->body()->currentWidget(), contracts()->emptyState());
        // The empty state, not the spinner, while the first page loads.
        rig.contracts = contractRows(3);
        // The held request keeps the controller in its loading state for as long as the checks
        // need, whatever the speed of the machine.
        rig.backend->hold("GET", kContractIndex);
        c->fetchBillingContractList();
        QVERIFY(c->state().isLoadingContract());
        QCOMPARE(contracts()->body()->currentWidget(), contracts()->emptyState());
        QVERIFY(bilingScreen()->appBar()->isLoading());
        // The request reaches the back end some time after the fetch call. Releasing before it has
        // arrived would leave nothing to release.
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        rig.backend->releaseAll();
        QVERIFY(bilingIdle(c));
        QCOMPARE(contracts()->body()->currentWidget(), contracts()->tableCard());
    }

    // Both choices get a value first, so that their being empty after the dialog opens is an
    // effect of opening it.
    void sortDialog() {
        BilingController* c = openScreen();
        QVERIFY(c);
        c->state().sortType = QStringLiteral("asc");
        c->state().sortBy = QStringLiteral("date");
        QTest::mouseClick(invoices()->filter()->button(), Qt::LeftButton);
        QCOMPARE(bilingTop()->findChild<QLabel*>("dialogHeading")->text(), QString("Sort and Filter"));
        // Opening empties both choices.
        QVERIFY(c->state().sortType().isEmpty());
        QVERIFY(c->state().sortBy().isEmpty());
        // With no direction chosen, neither half may look selected.
        for (const char* half : {"invoiceSortAscending", "invoiceSortDescending"})
            QVERIFY(!bilingLooksRed(qobject_cast<KitButton*>(bilingDialogControl(half))));
        rig.backend->clearRequests();
        // Confirming with both choices empty still sends an order: created_at, descending.
        QTest::mouseClick(bilingDialogControl("dialogFilledButton"), Qt::LeftButton);
        QVERIFY(bilingIdle(c));
        RecordedRequest r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_order_by"), QString("created_at"));
        QCOMPARE(r.queryValue("q_order_by_type"), QString("desc"));

        // The close mark does not reload; the choice stays for the next load.
        QTest::mouseClick(invoices()->filter()->button(), Qt::LeftButton);
        QTest::mouseClick(bilingDialogControl("invoiceSortAscending"), Qt::LeftButton);
        rig.backend->clearRequests();
        QTest::mouseClick(bilingDialogControl("dialogHeadingClose"), Qt::LeftButton);
        QCOMPARE(bilingTop(), screen.data());
        // Time is given for a stray request to arrive; an immediate look at the record could find
        // it empty too early.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kInvoiceIndex).isEmpty());
        QCOMPARE(c->state().sortType(), QString("asc"));

        // "Reset" empties the direction.
        QTest::mouseClick(invoices()->filter()->button(), Qt::LeftButton);
        // Descending is picked so that there is something to reset. The request says "desc" with
        // or without a choice, so the empty sortType is what shows that the reset worked.
        QTest::mouseClick(bilingDialogControl("invoiceSortDescending"), Qt::LeftButton);
        rig.backend->clearRequests();
        QTest::mouseClick(bilingDialogControl("dialogOutlinedButton"), Qt::LeftButton);
        QVERIFY(bilingIdle(c));
        QVERIFY(c->state().sortType().isEmpty());
        QCOMPARE(rig.backend->requestsTo(kInvoiceIndex).value(0).queryValue("q_order_by_type"), QString("desc"));
    }

    // Three contracts cover a complete row, one without project and status, and one whose project
    // has no address. Their dates fix the order: the rows go in as full, bare, no address and come
    // out newest first, with 2001-01-01 at index 1 and 2000-01-01 at index 2.
    void contractTable() {
        Json bare = rig.contracts.at(0);
        bare.erase("project");
        bare["status"] = nullptr;
        bare["id"] = "k-bare";
        bare["contract_date"] = "2000-01-01";
        Json noAddress = rig.contracts.at(1);
        noAddress["project"].erase("contact_address");
        noAddress["contract_date"] = "2001-01-01";
        rig.contracts = {rig.contracts.at(0), bare, noAddress};
        BilingController* c = openScreen();
        QVERIFY(c);
        c->state().menuIndex = 1;
        QVERIFY(contracts());
        CheckDataTable* table = contracts()->table();
        const auto* model = table->model();
        QStringList headers;
        for (const auto& col : model->columns()) headers << col.title;
        QCOMPARE(headers, (QStringList{"Project Name", "No Contract", "Contract End Date", "Status"}));
        QCOMPARE(model->rowCount(), 3);
        const QStringList bareCells = model->rowCount() ? ContractContentView::rowCells(c->state().contractList.at(2)) : QStringList();
        // A missing project puts a placeholder in both lines of the cell, and a null status reads
        // as "Inactive".
        QCOMPARE(bareCells.value(0), QString("Project is missing\nProject Address is missing"));
        QCOMPARE(bareCells.value(3), QString("Inactive"));
        const QStringList noAddressCells = ContractContentView::rowCells(c->state().contractList.at(1));
        // When the project exists but its address does not, the second line stays empty, so the
        // cell ends with the line break.
        QVERIFY(noAddressCells.value(0).endsWith(u'\n'));
        QCOMPARE(ContractContentView::rowCells(c->state().contractList.at(0)).value(2), QString("January 2029"));

        // The detail reply is registered under the id of whichever contract the sorted list has in
        // row 0, the row clicked below.
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/contract/%1/edit").arg(c->state().contractList.at(0).id.value_or("")),
                            sample::contractDetailReply());
        QTableView* view = table->view();
        // visualRect is in viewport coordinates, which is why the click is sent to the viewport.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(0, 0)).center());
        QVERIFY(qbtest::waitFor([] { return bilingTop()->objectName() == u"BilingDetailContract"; }));
        // The row tap must also switch this mode on, not just change the page.
        QVERIFY(c->state().contractInvoiceMode());
    }
};

QB_TEST(BilingScreenTest)

#include "biling_screen_test.moc"
