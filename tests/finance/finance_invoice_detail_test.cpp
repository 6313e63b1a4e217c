/*
 * Checks the money texts of an invoice and the behaviour of its detail page. The figures are
 * tested directly through moneyfigure, without a page. The page tests script the edit reply of one
 * invoice id, open the page over the finance screen, wait for the detail flag to fall, and then
 * look up widgets by object name. The reply must be registered before the page opens, since
 * opening is what starts the load. Further tests cover layout at two window sizes, saving lines
 * once, and replies that fail or hold unreadable numbers.
 */
#include "patience.h"
#include "finance_fixture.h"

#include "infrastructure/component/extentions/money_figures.h"
#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "layout_checks.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

using qb::Json;
using namespace financefixture;

namespace {

// Overwrites the sample's figures with a set that adds up: 1,000,000 less 10 percent is 900,000,
// and 99,000 VAT makes 999,000. With lines true the sample's own items stay; with false the list
// is emptied.
Json detailOf(const QString& id, bool lines, const char* status = "Unpaid") {
    Json reply = sample::invoiceDetailReply();
    Json& d = reply["data"];
    d["id"] = id.toStdString();
    d["status"] = status;
    d["sub_total"] = "1000000.00";
    d["discount"] = 10;
    d["vat_amount"] = "99000.00";
    d["total"] = "999000.00";
    if (!lines) d["items"] = Json::array();
    return reply;
}

}  // namespace

// The invoice's page: its figures, the page of an invoice without lines, and its loads.
class FinanceInvoiceDetailTest : public QObject {
    Q_OBJECT
    Rig rig;

    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    static QString text(const QString& name) {
        auto* l = top() ? top()->findChild<QLabel*>(name) : nullptr;
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Pushes the detail page, gives it a fixed size and waits for the load to end. It returns null
    // if another page is on top or the wait runs out. A load that failed still returns the page,
    // because only the flag is looked at.
    InvoicesDetailView* open(FinanceController* c, const QString& id) {
        // The factory holds a guarded pointer, which turns null if the controller is destroyed
        // before the page is built.
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new InvoicesDetailView(guard); },
                                                  QStringLiteral("InvoicesDetailView"), {{"billingId", id}}, {});
        auto* page = qobject_cast<InvoicesDetailView*>(top());
        if (!page) return nullptr;
        page->resize(1300, 900);
        page->show();
        return qbtest::waitFor([c] { return !c->payment().isLoadingDetail(); }) ? page : nullptr;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void discount_data() {
        QTest::addColumn<QString>("subTotal");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10 of a million") << "1000000.00" << qint64(10) << "IDR 100.000";
        // 10 percent of 1005.00 is 100.50, shown as 101 after a single rounding to whole rupiah.
        QTest::newRow("rounded once") << "1005.00" << qint64(10) << "IDR 101";
        QTest::newRow("none") << "1000000.00" << qint64(0) << "IDR 0";
    }
    void discount() {
        QFETCH(QString, subTotal);
        QFETCH(qint64, discount);
        // QTEST compares with the "shown" column of the current row, so that column needs no
        // QFETCH.
        QTEST(moneyfigure::discount(subTotal, discount), "shown");
    }

    void remaining_data() {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("equal") << "1000000.00" << "1000000.00" << "IDR 0";
        // Paid 1,200,000 against 1,000,000: the difference of 200,000 is shown without a minus
        // sign and marked as overpaid.
        QTest::newRow("overpaid") << "1200000.00" << "1000000.00" << "IDR 200.000 (Overpaid)";
        QTest::newRow("nothing paid") << "" << "1000000.00" << "IDR 1.000.000";
        // The 0.40 still open rounds to 0 and gets no mark.
        QTest::newRow("cents left") << "1000000.00" << "1000000.40" << "IDR 0";
    }
    void remaining() {
        QFETCH(QString, paid);
        QFETCH(QString, total);
        // An empty column stands for an invoice without a paid amount, passed as nullopt. It
        // counts as zero, so the whole total remains.
        const std::optional<QString> p = paid.isEmpty() ? std::nullopt : std::optional<QString>(paid);
        QTEST(moneyfigure::remaining(p, total), "shown");
    }

    // In the program's window, at its least size and at a large one, the page scrolls up and down
    // only: every kind of invoice fits the width, with and without the vertical scroll bar.
    void fitsTheWidth_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("kind");
        // Two sizes times three kinds make six rows, each named after both.
        for (const QSize size : {QSize(1024, 700), QSize(1920, 1080)})
            for (const char* kind : {"Unpaid", "Paid", "none"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), kind) << size << QString::fromLatin1(kind);
    }
    void fitsTheWidth() {
        QFETCH(QSize, size);
        QFETCH(QString, kind);
        // The kind "none" means no lines, and its status is then "Unpaid".
        Json reply = detailOf(QStringLiteral("i-1"), kind != u"none", kind == u"Paid" ? "Paid" : "Unpaid");
        // The demo's longest texts of the three cards above the lines.
        reply["data"]["number"] = "INV/RENT/2026/12/171";
        reply["data"]["date"] = "2026-12-02";
        // The number is set only where the sample has a contract object, so a reply without one
        // keeps its shape.
        if (reply["data"]["contract"].is_object()) reply["data"]["contract"]["number"] = "KTR/RENT/2023/002";
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-1/edit"), reply);
        qbtest::AttachedWindow shown;
        // The window gets its size before the finance page opens, so the pages are laid out within
        // it from the start.
        shown.window.resize(size);
        QVERIFY(shown.exposed());
        FinanceController* c = rig.open();
        QVERIFY(c);
        QPointer<FinanceController> guard = c;
        // Opened here and not through open(), which would resize the page to 1300 by 900 and undo
        // the size under test.
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new InvoicesDetailView(guard); },
                                                  QStringLiteral("InvoicesDetailView"), {{"billingId", "i-1"}}, {});
        QTRY_VERIFY(!c->payment().isLoadingDetail());
        QVERIFY(qbtest::settle());
        auto* scroll = top()->findChild<QScrollArea*>(QStringLiteral("invoiceDetailScroll"));
        QVERIFY(scroll && scroll->isVisible());
        // Tried repeatedly, because the layout may need more turns of the event loop to reach its
        // final width.
        QTRY_VERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("content %1 wide (least %2) in a %3 wide viewport")
                                .arg(scroll->widget()->width())
                                .arg(scroll->widget()->minimumSizeHint().width())
                                .arg(scroll->viewport()->width())));
        // The cards' texts drawn whole, beside their labels or under them.
        const auto cards = scroll->widget()->findChildren<QLabel*>(QStringLiteral("cardWithNoValue"));
        // Without this check, a page that had lost its cards would pass the loop below with
        // nothing to compare.
        QVERIFY(!cards.isEmpty());
        for (QLabel* value : cards) QVERIFY2(qbtest::labelShowsWhole(value), qPrintable(value->text()));
        for (QLabel* label : scroll->widget()->findChildren<QLabel*>(QStringLiteral("cardWithNoLabel")))
            QVERIFY2(qbtest::labelShowsWhole(label), qPrintable(label->text()));
    }

    void unpaidAndPaid_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("Unpaid") << "Unpaid";
        QTest::newRow("Paid") << "Paid";
    }
    void unpaidAndPaid() {
        QFETCH(QString, status);
        const bool unpaid = status == u"Unpaid";
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-1/edit"),
                            detailOf(QStringLiteral("i-1"), true, unpaid ? "Unpaid" : "Paid"));
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, QStringLiteral("i-1")));
        QCOMPARE(text(QStringLiteral("invoiceDiscountLabel")), QString("Discount (10%)"));
        QCOMPARE(text(QStringLiteral("invoiceDiscount")), QString("IDR 100.000"));
        QCOMPARE(text(QStringLiteral("invoiceTotal")), QString("IDR 999.000"));
        // The due card and the unpaid note belong to an unpaid invoice, the paid-on widget to a
        // paid one. Comparing presence with the flag checks both directions in one test.
        QCOMPARE(top()->findChild<QWidget*>(QStringLiteral("invoiceDueCard")) != nullptr, unpaid);
        QCOMPARE(top()->findChild<QWidget*>(QStringLiteral("invoiceUnpaidNote")) != nullptr, unpaid);
        QCOMPARE(top()->findChild<QWidget*>(QStringLiteral("invoicePaidOn")) != nullptr, !unpaid);
        // Bank cards depend on the banks in the reply, so the first card is expected only when
        // there is one.
        if (unpaid && !c->payment().invoiceBanks.isEmpty())
            QVERIFY(top()->findChild<QWidget*>(QStringLiteral("invoiceBankCard0")));
        QVERIFY(top()->findChild<QAbstractButton*>(QStringLiteral("invoicePrint")));
        QVERIFY(top()->findChild<QAbstractButton*>(QStringLiteral("invoicePaymentConfirmation")));
        const int payments = int(c->payment().invoiceDetail().payments.size());
        // The table is 170 high plus 48 for each payment: none gives 170, two give 266.
        QCOMPARE(top()->findChild<QWidget*>(QStringLiteral("bilingTransactions"))->height(), 170 + 48 * payments);
    }

    // A long account name shows whole on its 300-wide bank card at the window's least size.
    void bankNameShownWhole() {
        Json reply = detailOf(QStringLiteral("i-1"), true);
        reply["data"]["banks"] = Json::array({{{"id", "b-1"}, {"provider", "BCA"}, {"name", "PT Quorbit Energi Indonesia"},
                                               {"number", "1234567890"}}});
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-1/edit"), reply);
        FinanceController* c = rig.open();
        QVERIFY(c);
        InvoicesDetailView* page = open(c, QStringLiteral("i-1"));
        QVERIFY(page);
        // open() left the page at 1300 by 900. It is narrowed only now, so the name must still fit
        // after a resize.
        page->resize(1024, 700);
        QWidget* card = page->findChild<QWidget*>(QStringLiteral("invoiceBankCard0"));
        QVERIFY(card);
        auto* name = card->findChild<QLabel*>(QStringLiteral("bankName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QString("PT Quorbit Energi Indonesia"));
        QTRY_VERIFY(qbtest::labelShowsWhole(name));
        // A label can draw its whole text and still be cut off by the strip around it, so its
        // place within the strip is checked as well.
        QVERIFY(qbtest::insideVisible(name, page->findChild<QWidget*>(QStringLiteral("invoiceBankStrip"))));
        QVERIFY(qbtest::insideVisible(card->findChild<QLabel*>(QStringLiteral("bankNumber")),
                                      page->findChild<QWidget*>(QStringLiteral("invoiceBankStrip"))));
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("invoiceBankStrip"))->height() >= 130);
    }

    void withoutLinesProccessOnce() {
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-2/edit"), detailOf(QStringLiteral("i-2"), false));
        const QString store = QStringLiteral("/api/v1/billing/invoice/item/i-2/multiple/store");
        rig.backend->onJson("POST", store, Json{{"status", true}, {"message", "OK"}});
        // Holding the store request keeps the save pending, so that the later second click falls
        // in the middle of it.
        rig.backend->hold("POST", store);
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Leaves a line behind as if from another invoice. Opening the page must clear it, or it
        // would be stored with this one.
        c->invoiceForm().invoiceItems.append(finance::BillingItem{.billingItemId = QStringLiteral("stale")});
        QVERIFY(open(c, QStringLiteral("i-2")));
        QVERIFY(c->invoiceForm().invoiceItems.isEmpty());
        QVERIFY(top()->findChild<QWidget*>(QStringLiteral("invoiceItemsEmpty")));
        auto* process = top()->findChild<QAbstractButton*>(QStringLiteral("invoiceProccess"));
        process->click();
        QVERIFY(qbtest::settle());
        // With no lines there is nothing to store, so the click sends no request.
        QVERIFY(rig.backend->requestsTo(store).isEmpty());
        const finance::BillingItem line{.billingItemId = QStringLiteral("bi-1"), .name = QStringLiteral("Cleaning"), .qty = 2,
                                        .unit = QStringLiteral("Hour"), .price = 5, .total = QStringLiteral("10")};
        c->invoiceForm().invoiceItems.append(line);
        c->invoiceForm().invoiceItems.append(line);
        // Widget names count from 0, so this is the second line: adding the same item twice gives
        // two lines.
        QVERIFY(top()->findChild<QWidget*>(QStringLiteral("invoiceLine1")));
        top()->findChild<QAbstractButton*>(QStringLiteral("invoiceLineRemove0"))->click();
        QVERIFY(c->invoiceForm().invoiceItems.isEmpty());  // both lines of the item go
        c->invoiceForm().invoiceItems.append(line);
        c->invoiceForm().invoiceItems.append(finance::BillingItem{.billingItemId = QStringLiteral("bi-2"), .qty = 1, .price = 1,
                                                                   .total = QStringLiteral("1")});
        // The button is looked up again instead of using the earlier pointer, in case the page has
        // rebuilt it when the lines changed.
        top()->findChild<QAbstractButton*>(QStringLiteral("invoiceProccess"))->click();
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        top()->findChild<QAbstractButton*>(QStringLiteral("invoiceProccess"))->click();
        QVERIFY(qbtest::settle());
        // The second click during the pending save adds no request. The held one carries both
        // lines, "bi-1" and "bi-2".
        QCOMPARE(rig.backend->heldCount(), qsizetype(1));
        QCOMPARE(rig.backend->heldRequest(0).json["items"].size(), std::size_t(2));
        rig.backend->release(0);
        // The page closes only after the reply, so another page comes to the top.
        QTRY_VERIFY(top()->objectName() != u"InvoicesDetailView");
    }

    void anotherInvoiceNeverShowsTheFormer() {
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-1/edit"), detailOf(QStringLiteral("i-1"), true));
        // Answers with HTTP status 500, so the second invoice never delivers any detail.
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-3/edit"), Json{{"status", false}}, 500);
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, QStringLiteral("i-1")));
        QCOMPARE(c->payment().invoiceDetail().id, std::optional<QString>("i-1"));
        qb::Navigator::instance().pop();
        QVERIFY(open(c, QStringLiteral("i-3")));
        // The failed load must leave an empty detail; otherwise the page for "i-3" would show the
        // figures and banks of "i-1".
        QVERIFY(!c->payment().invoiceDetail().id);
        QVERIFY(c->payment().invoiceBanks.isEmpty());
    }

    void unreadableKwhEndsTheLoad() {
        Json reply = detailOf(QStringLiteral("i-4"), true);
        // Starts from the sample's first line when there is one, else from a minimal object, so
        // the test does not depend on the sample having items.
        Json line = reply["data"]["items"].empty() ? Json{{"id", "l-1"}} : reply["data"]["items"][0];
        line["unit"] = "kWh";
        // The quantity of a kWh harvest line is not a number. The line gives no harvest item,
        // while the invoice itself still loads and the flag still falls.
        line["qty"] = "abc";
        line["type"] = "Harvest";
        reply["data"]["items"] = Json::array({line});
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-4/edit"), reply);
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, QStringLiteral("i-4")));
        QCOMPARE(c->payment().invoiceDetail().id, std::optional<QString>("i-4"));
        QVERIFY(c->payment().invoiceHarvestItems.isEmpty());
        QVERIFY(!c->payment().isLoadingDetail());
    }
};

QB_TEST(FinanceInvoiceDetailTest)

#include "finance_invoice_detail_test.moc"
