/*
 * Drives the invoice list page with simulated mouse clicks against a fake back end, then checks
 * the requests it recorded, the cards on show and the page on top of the navigator. The tests call
 * openPage() first, since it fills the screen and page fields that the press helpers read without
 * a check. Buttons are found by object name, while card controls are clicked by their rectangle in
 * the list's viewport. Where a test reads a request by position, it clears the log just before the
 * press in question, so that value(0) belongs to that press. Rig::idle() has to succeed before
 * such a reply's effect is read.
 */
#include "finance_fixture.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_list.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_model.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_list_view.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "settle.h"
#include "test_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

using qb::Json;
using namespace financefixture;

namespace {

// Dialogs are entries of the same navigator as the page, so this is the dialog while one is open
// and the page's screen again once it has closed. Comparing it with screen is how the tests prove
// that a dialog went away.
QWidget* invoicePageTop() { return qb::Navigator::instance().currentWidget(); }

// A control of the dialog on top, by name.
QAbstractButton* invoiceDialogControl(const char* name) {
    // Looked up anew at each call, so a result is good only while its dialog stays on top. Null
    // comes back when nothing is on top or no button has that name.
    QWidget* top = invoicePageTop();
    return top ? top->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

// The chosen state of a chip or sort button is read from its text colour, not from a checked flag.
// The button must not be null.
bool invoiceLooksRed(const KitButton* b) { return b->look().textColor == KitColor::argb(KitColor::brandRed); }

}  // namespace

// The invoice page as a user works it: chips, roles, the cards' controls, the two delete
// dialogs, the sort dialog and the selection across a search.
class FinanceInvoicePageTest : public QObject {
    Q_OBJECT
    Rig rig;
    // A QPointer turns null when the widget is deleted, so cleanup() can test it even if the
    // navigator has already dropped the screen.
    QPointer<QWidget> screen;
    // Found inside screen and not owned here. It is valid only while that screen lives, which is
    // why cleanup() clears it before the rig stops.
    InvoiceListView* page = nullptr;

    // Gives back the controller only when the window is exposed and the list view was found, and
    // null at the first step that fails. A caller that has checked the result with QVERIFY may
    // therefore use page and screen freely.
    FinanceController* openPage(const QString& role = QStringLiteral("Administrator")) {
        FinanceController* c = rig.open(role);
        if (!c) return nullptr;
        screen = invoicePageTop();
        // Card controls are clicked at viewport positions, and tests press cards as far down as
        // row 3. The window has to be tall enough for those cards to lie in the visible part.
        screen->resize(1280, 1400);
        screen->show();
        // The rectangles asked for later depend on a laid-out window, so the test does not go on
        // before it is exposed.
        if (!QTest::qWaitForWindowExposed(screen)) return nullptr;
        page = screen->findChild<InvoiceListView*>();
        return page ? c : nullptr;
    }
    // Plain buttons need no template argument. Ask for KitButton when look() is needed, or for
    // another widget type when the control is no button.
    template <class T = QAbstractButton>
    T* pageControl(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    // Presses control `name` of card `row`, as the mouse does.
    bool pressCard(int row, InvoiceCardList::Control control) {
        InvoiceCardList* list = page->cards();
        // The card's controls are addressed by name and rectangle instead of as child widgets. A
        // null rectangle means the card does not offer the control, and then false is returned
        // without a click.
        const QRect r = list->controlRect(row, InvoiceCardList::controlName(control));
        if (r.isNull()) return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        return true;
    }
    // Uses the same null rectangle test as pressCard(), so both agree on what a card offers. A
    // greyed control still counts as present.
    bool hasControl(int row, InvoiceCardList::Control control) const {
        return !page->cards()->controlRect(row, InvoiceCardList::controlName(control)).isNull();
    }

private slots:
    void initTestCase() { installRoutes(); }
    // Runs before every test function and every data row, so the cases of one table do not share a
    // running rig. If it fails, QtTest skips the test body.
    void init() { QVERIFY(rig.start(this)); }
    // Also runs after a failed test, when openPage() may have stopped halfway, hence the check on
    // screen. Hiding comes before rig.stop() because the pointer is not to be relied on
    // afterwards.
    void cleanup() {
        if (screen) screen->hide();
        page = nullptr;
        rig.stop();
    }

    void pageShowsTheCards() {
        FinanceController* c = openPage();
        QVERIFY(c);
        QCOMPARE(page->title()->text(), QString("Invoice"));
        // QCOMPARE wants the same type on both sides, so the list is cast to the QWidget pointer
        // that currentWidget() returns.
        QCOMPARE(page->body()->currentWidget(), static_cast<QWidget*>(page->cards()));
        QCOMPARE(page->cards()->cards()->rowCount(), 4);
        QCOMPARE(page->cards()->cards()->card(3).texts.firstItem, QString("Empty Billing Item"));
        QVERIFY(page->paging()->isVisibleTo(page));
        // Paid: one filled "Go to details"; unpaid: both buttons.
        QVERIFY(hasControl(0, InvoiceCardList::Control::Details));
        QVERIFY(!hasControl(0, InvoiceCardList::Control::PaymentConfirmation));
        QVERIFY(hasControl(1, InvoiceCardList::Control::PaymentConfirmation));
        // The grey "Payment Confirmation" of an invoice without lines does nothing.
        const int depth = qb::Navigator::instance().depth();
        // A true result says only that the control has a place on the card and was clicked. The
        // unchanged depth on the next line is what shows that no page opened.
        QVERIFY(pressCard(3, InvoiceCardList::Control::PaymentConfirmation));
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        QVERIFY(pressCard(1, InvoiceCardList::Control::PaymentConfirmation));
        QCOMPARE(invoicePageTop()->objectName(), QString("PaymentConfirmationView"));
        // Brings the invoice page back on top before the next card is pressed, so that the detail
        // page is reached from the list.
        qb::Navigator::instance().pop();
        QVERIFY(pressCard(0, InvoiceCardList::Control::Details));
        QCOMPARE(invoicePageTop()->objectName(), QString("InvoicesDetailView"));
        QCOMPARE(qb::Navigator::instance().arguments().value("billingId").toString(), QString("inv-1"));
    }

    void placeholdersAndEmptyState() {
        FinanceController* c = openPage();
        QVERIFY(c);
        // The hold must come before the fetch. With the reply kept back, the page stays in its
        // loading state long enough to look at the placeholders.
        rig.backend->hold("GET", kInvoiceIndex);
        c->fetchBillingInvoiceList();
        QCOMPARE(page->body()->currentWidget(), page->placeholders());
        QCOMPARE(page->placeholders()->findChildren<QWidget*>("shimmerRowPlaceholder").size(), qsizetype(6));
        QCOMPARE(page->placeholders()->findChildren<QWidget*>("shimmerRowPlaceholder").value(0)->height(), 210);
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QVERIFY(Rig::idle(c));
        QCOMPARE(page->body()->currentWidget(), static_cast<QWidget*>(page->cards()));
        // Registering the route again replaces its reply, so the next fetch gets a page without
        // rows and the body has to switch from the cards to the empty state.
        rig.backend->onJson("GET", kInvoiceIndex, sample::billingOk(sample::billingPage({}, "https://x/", 1, 50)));
        c->fetchBillingInvoiceList();
        QVERIFY(Rig::idle(c));
        QCOMPARE(page->body()->currentWidget(), page->emptyState());
        // Either form passes: the paging bar may be hidden, or still shown but collapsed to no
        // height.
        QVERIFY(!page->paging()->isVisibleTo(page) || page->paging()->height() == 0);
    }

    // "All" and "Delete" both send an empty status and differ only in q_cancelled, so each row
    // checks the two query values together.
    void chips_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cancelled");
        QTest::newRow("All") << "invoiceChipAll" << "" << "false";
        QTest::newRow("Unpaid") << "invoiceChipUnpaid" << "Unpaid" << "false";
        QTest::newRow("Paid") << "invoiceChipPaid" << "Paid" << "false";
        QTest::newRow("Delete") << "invoiceChipDelete" << "" << "true";
    }
    void chips() {
        QFETCH(QString, chip);
        QFETCH(QString, status);
        QFETCH(QString, cancelled);
        FinanceController* c = openPage();
        QVERIFY(c);
        // For the "All" row the filter is first moved to "Paid", so that the press on "All"
        // further down has something to change.
        if (chip == u"invoiceChipAll") c->chooseInvoiceFilter(QStringLiteral("Paid"), QStringLiteral("false"));
        QVERIFY(Rig::idle(c));
        // Selection mode is switched on and row 1, "inv-2", is ticked. The checks at the end can
        // then show that a chip both empties the selection and leaves the mode.
        QTest::mouseClick(pageControl("invoiceSelected"), Qt::LeftButton);
        QVERIFY(pressCard(1, InvoiceCardList::Control::Tick));
        QCOMPARE(c->lists().selectedInvoiceIds(), QList<QString>{"inv-2"});
        rig.backend->clearRequests();
        QTest::mouseClick(pageControl(chip.toLatin1().constData()), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        const RecordedRequest r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_status"), status);
        QCOMPARE(r.queryValue("q_cancelled"), cancelled);
        QVERIFY(c->lists().selectedInvoiceIds.isEmpty());
        QVERIFY(!c->lists().isSelectingInvoices());
        // Comparing the two booleans covers both directions at once: the pressed chip must be red
        // and each other chip must not be.
        for (KitButton* b : page->chips()) QCOMPARE(invoiceLooksRed(b), b->objectName() == chip);
    }

    // The two flags are apart because of "Finance", which sees the "Delete" chip but gets neither
    // "Selected" nor the marks once it is in the bin.
    void roles_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("bin");        // the "Delete" chip
        QTest::addColumn<bool>("binMarks");   // "Selected" and the marks in the bin
        QTest::newRow("Administrator") << "Administrator" << true << true;
        QTest::newRow("Finance") << "Finance" << true << false;
        QTest::newRow("Sales") << "Sales" << false << false;
    }
    void roles() {
        QFETCH(QString, role);
        QFETCH(bool, bin);
        QFETCH(bool, binMarks);
        FinanceController* c = openPage(role);
        QVERIFY(c);
        QCOMPARE(pageControl("invoiceChipDelete")->isVisibleTo(page), bin);
        QVERIFY(pageControl("invoiceSelected")->isVisibleTo(page));
        QVERIFY(hasControl(0, InvoiceCardList::Control::DeleteMark));
        // Selection mode swaps each card's delete mark for a tick. "invoiceDeleteSelected" stays
        // hidden until the first card is ticked, so it is checked before and after that press.
        QTest::mouseClick(pageControl("invoiceSelected"), Qt::LeftButton);
        QVERIFY(invoiceLooksRed(pageControl<KitButton>("invoiceSelected")));
        QVERIFY(hasControl(0, InvoiceCardList::Control::Tick));
        QVERIFY(!hasControl(0, InvoiceCardList::Control::DeleteMark));
        QVERIFY(!pageControl("invoiceDeleteSelected")->isVisibleTo(page));
        QVERIFY(pressCard(0, InvoiceCardList::Control::Tick));
        QVERIFY(pageControl("invoiceDeleteSelected")->isVisibleTo(page));
        // The filter goes through the controller and not through the chip, because "Sales" has no
        // visible "Delete" chip to click.
        c->chooseInvoiceFilter(QString(), QStringLiteral("true"));
        QVERIFY(Rig::idle(c));
        QCOMPARE(pageControl("invoiceSelected")->isVisibleTo(page), binMarks);
        QCOMPARE(hasControl(0, InvoiceCardList::Control::DeleteMark), binMarks);
    }

    // One card and a selection, in the live list and in the bin, through the dialogs.
    void actions_data() {
        // The four rows cross one card or a selection with the live list or the bin. Method and
        // path differ in each: a single live invoice is cancelled with GET, a live selection with
        // POST, and both bin cases use DELETE.
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("one, live") << false << "invoiceChipAll" << "GET" << "/api/v1/billing/invoice/inv-2/cancel";
        QTest::newRow("one, bin") << false << "invoiceChipDelete" << "DELETE" << "/api/v1/billing/invoice/inv-2/delete";
        QTest::newRow("selection, live") << true << "invoiceChipAll" << "POST" << "/api/v1/billing/invoice/cancel_selected";
        QTest::newRow("selection, bin") << true << "invoiceChipDelete" << "DELETE" << "/api/v1/billing/invoice/delete_selected";
    }
    void actions() {
        QFETCH(bool, selection);
        QFETCH(QString, chip);
        QFETCH(QString, method);
        QFETCH(QString, path);
        FinanceController* c = openPage();
        QVERIFY(c);
        rig.backend->onJson(method, path, Json{{"status", true}, {"message", "OK"}});
        QTest::mouseClick(pageControl(chip.toLatin1().constData()), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        if (selection) {
            QTest::mouseClick(pageControl("invoiceSelected"), Qt::LeftButton);
            // Row 3 is ticked before row 1 on purpose. The body expected below is "inv-4",
            // "inv-2", which is the order of ticking and not the order of the list.
            QVERIFY(pressCard(3, InvoiceCardList::Control::Tick));
            QVERIFY(pressCard(1, InvoiceCardList::Control::Tick));
            QTest::mouseClick(pageControl("invoiceDeleteSelected"), Qt::LeftButton);
            QCOMPARE(invoicePageTop()->findChild<QLabel*>("dialogTitle")->text(), QString("Delete All Invoice Selected"));
        } else {
            QVERIFY(pressCard(1, InvoiceCardList::Control::DeleteMark));
            QCOMPARE(invoicePageTop()->findChild<QLabel*>("invoiceDeleteNumber")->text(), QString("INV/RENT/2026/04/002"));
        }
        QCOMPARE(invoicePageTop()->findChild<QLabel*>("dialogHeading")->text(), QString("Delete Invoice"));
        // The filled button is the one that refuses. The outlined button, pressed next, is the one
        // that carries out the delete.
        QCOMPARE(invoiceDialogControl("dialogFilledButton")->text(), QString("Nope, don\u2019t delete it"));
        rig.backend->clearRequests();
        QTest::mouseClick(invoiceDialogControl("dialogOutlinedButton"), Qt::LeftButton);
        // Checked without a wait, so the dialog has to close on the click itself and not on the
        // server's reply.
        QCOMPARE(invoicePageTop(), screen.data());
        // The list is loaded again after the action, so waiting for this request also gives the
        // action's own request time to be recorded.
        QTRY_COMPARE(rig.backend->requestsTo(kInvoiceIndex).size(), qsizetype(1));
        QVERIFY(Rig::idle(c));
        // value(0) yields a default request when none was sent, so the method comparison fails
        // cleanly instead of reading past the end.
        const RecordedRequest r = rig.backend->requestsTo(path).value(0);
        QCOMPARE(r.method, method);
        if (selection) QCOMPARE(r.json, Json({{"selected", {"inv-4", "inv-2"}}}));
    }

    void nopeOnlyCloses() {
        FinanceController* c = openPage();
        QVERIFY(c);
        QVERIFY(pressCard(1, InvoiceCardList::Control::DeleteMark));
        rig.backend->clearRequests();
        QTest::mouseClick(invoiceDialogControl("dialogFilledButton"), Qt::LeftButton);
        QCOMPARE(invoicePageTop(), screen.data());
        // An empty log right after the click would prove little, as a request could still be on
        // its way. settle() has to succeed before the absence counts.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requests().isEmpty());
    }

    // The three parts build on one another in one controller: "Done" sends desc and date, the
    // close mark keeps asc without a request, and "Reset" returns to the defaults. Reordering them
    // changes what each one starts from.
    void sortDialog() {
        FinanceController* c = openPage();
        QVERIFY(c);
        QTest::mouseClick(pageControl("invoiceSortButton"), Qt::LeftButton);
        QCOMPARE(invoicePageTop()->findChild<QLabel*>("dialogHeading")->text(), QString("Sort and Filter"));
        QTest::mouseClick(invoiceDialogControl("invoiceSortDescending"), Qt::LeftButton);
        QTest::mouseClick(invoiceDialogControl("invoiceSortDate"), Qt::LeftButton);
        QVERIFY(invoiceLooksRed(qobject_cast<KitButton*>(invoiceDialogControl("invoiceSortDescending"))));
        QVERIFY(!invoiceLooksRed(qobject_cast<KitButton*>(invoiceDialogControl("invoiceSortAscending"))));
        // A radio's state is read from the name of its icon, unlike the two order buttons, which
        // show theirs by colour.
        QCOMPARE(qobject_cast<KitButton*>(invoiceDialogControl("invoiceSortDate"))->look().icon,
                 QString("assets/icons/ic_radioon.svg"));
        QCOMPARE(invoiceDialogControl("dialogFilledButton")->text(), QString("Done"));
        rig.backend->clearRequests();
        QTest::mouseClick(invoiceDialogControl("dialogFilledButton"), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        RecordedRequest r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_order_by_type"), QString("desc"));
        QCOMPARE(r.queryValue("q_order_by"), QString("date"));

        // The close mark keeps what was tapped for the next load.
        QTest::mouseClick(pageControl("invoiceSortButton"), Qt::LeftButton);
        QTest::mouseClick(invoiceDialogControl("invoiceSortAscending"), Qt::LeftButton);
        rig.backend->clearRequests();
        QTest::mouseClick(invoiceDialogControl("dialogHeadingClose"), Qt::LeftButton);
        QCOMPARE(invoicePageTop(), screen.data());
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kInvoiceIndex).isEmpty());
        // Pressing search serves here only as the next load. It sends the asc that was tapped
        // before the dialog was closed.
        QTest::mouseClick(page->search()->searchButton(), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        QCOMPARE(rig.backend->requestsTo(kInvoiceIndex).value(0).queryValue("q_order_by_type"), QString("asc"));

        // "Reset" marks nothing and asks desc, created_at.
        QTest::mouseClick(pageControl("invoiceSortButton"), Qt::LeftButton);
        // Kept only to compare addresses after "Reset". It must not be used as a widget then,
        // since the dialog may have been deleted.
        QWidget* dialog = invoicePageTop();
        QCOMPARE(invoiceDialogControl("dialogOutlinedButton")->text(), QString("Reset"));
        rig.backend->clearRequests();
        QTest::mouseClick(invoiceDialogControl("dialogOutlinedButton"), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_order_by_type"), QString("desc"));
        QCOMPARE(r.queryValue("q_order_by"), QString("created_at"));
        QVERIFY(invoicePageTop() != dialog);
        // Opened once more to show that the desc sent by "Reset" is a default of the request and
        // does not appear as a choice in the dialog.
        QTest::mouseClick(pageControl("invoiceSortButton"), Qt::LeftButton);
        for (const char* half : {"invoiceSortAscending", "invoiceSortDescending"})
            QVERIFY(!invoiceLooksRed(qobject_cast<KitButton*>(invoiceDialogControl(half))));
        for (const char* radio : {"invoiceSortDate", "invoiceSortMostRecent"})
            QCOMPARE(qobject_cast<KitButton*>(invoiceDialogControl(radio))->look().icon, QString("assets/icons/ic_radiooff.svg"));
    }

    // A tick survives a search: the card of that invoice shows it, a second tick adds nothing,
    // and "Delete" sends the id once.
    void tickThenSearch() {
        FinanceController* c = openPage();
        QVERIFY(c);
        rig.backend->onJson("POST", "/api/v1/billing/invoice/cancel_selected", Json{{"status", true}, {"message", "OK"}});
        QTest::mouseClick(pageControl("invoiceSelected"), Qt::LeftButton);
        QVERIFY(pressCard(1, InvoiceCardList::Control::Tick));
        // The search reply holds "inv-2" alone, so its card moves from row 1 to row 0. The tick
        // can show there only if it is kept by invoice id and not by row.
        Json row = sample::invoiceListRow(sample::billingInvoices().at(1), sample::billingContracts());
        rig.backend->onJson("GET", kInvoiceIndex, sample::billingOk(sample::billingPage({row}, "https://x/", 1, 50)));
        page->search()->editor()->setText(QStringLiteral("INV/RENT/2026/04"));
        QTest::mouseClick(page->search()->searchButton(), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        QCOMPARE(page->cards()->cards()->rowCount(), 1);
        QVERIFY(c->isInvoiceTicked(page->cards()->cards()->card(0).id));
        // Pressing the shown tick unticks; pressing again ticks once.
        QVERIFY(pressCard(0, InvoiceCardList::Control::Tick));
        QVERIFY(c->lists().selectedInvoiceIds.isEmpty());
        QVERIFY(pressCard(0, InvoiceCardList::Control::Tick));
        // The press above has already ticked this id. Setting it again directly must leave one
        // entry, not two.
        c->setInvoiceTicked(QStringLiteral("inv-2"), true);
        QCOMPARE(c->lists().selectedInvoiceIds(), QList<QString>{"inv-2"});
        QTest::mouseClick(pageControl("invoiceDeleteSelected"), Qt::LeftButton);
        rig.backend->clearRequests();
        QTest::mouseClick(invoiceDialogControl("dialogOutlinedButton"), Qt::LeftButton);
        // Waits for the POST after the dialog is confirmed. The body is then compared whole, so a
        // repeated id would fail.
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/billing/invoice/cancel_selected").size(), qsizetype(1));
        QCOMPARE(rig.backend->requestsTo("/api/v1/billing/invoice/cancel_selected").value(0).json,
                 Json({{"selected", {"inv-2"}}}));
        QVERIFY(Rig::idle(c));
    }
};

// The moc output is included below because a Q_OBJECT class declared in a .cpp file has no header
// through which its generated code could be built.
QB_TEST(FinanceInvoicePageTest)

#include "finance_invoice_page_test.moc"
