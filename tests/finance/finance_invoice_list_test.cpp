/*
 * Checks the invoice list from two sides: the texts made from one row, and the controller's
 * operations on the list. The text tests lay small JSON changes over a sample row and need no
 * controller. The others open the controller against a fake backend, clear the recorded requests
 * just before the step under test, and then read which request came first. A shared cancelled
 * filter, "false" for live invoices and "true" for the bin, decides which rows are asked for, who
 * may select them, and whether removal means cancel or delete.
 */
#include "patience.h"
#include "finance_fixture.h"

#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_texts.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/form_invoice_view.h"
#include "platform/alerts.h"
#include "settle.h"
#include "test_registry.h"

#include <QSignalSpy>

using qb::Json;
using namespace financefixture;

namespace {

// A live invoice row of the samples with `change` laid over it.
finance::billing_invoice_list::Datum invoiceRowWith(const Json& change) {
    // The change replaces whole top-level keys and does not merge inside them, so a new "contract"
    // object drops the sample's one entirely. The row must still decode, since the result is
    // dereferenced without a check.
    Json row = sample::invoiceListRow(sample::billingInvoices().at(1), sample::billingContracts());
    row.update(change);
    return *qb::fromJson<finance::billing_invoice_list::Datum>(row);
}

Json invoiceLines(int count, const char* unit) {
    Json lines = Json::array();
    for (int i = 0; i < count; ++i)
        lines.push_back({{"id", "l" + std::to_string(i)}, {"billing_item_name", "Line " + std::to_string(i)},
                         {"qty", "2.5"}, {"unit", i == 0 ? unit : "unit"}, {"price", "150000.00"}});
    return lines;
}

}  // namespace

// The invoice list's card texts and its operations: chips, ticks, the sort reset, cancel and
// delete one at a time or as a selection.
class FinanceInvoiceListTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // A "?" leaves that text unchecked, so a row names only what its change affects. The remaining
    // count is the number of lines less one: five lines give "+4 more product". A first line in
    // kWh has an empty quantity line, and a status other than "Paid", including null, is shown as
    // "Unpaid".
    void cardTexts_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");  // first item, quantity line, more, badge, contract
        QTest::newRow("no lines") << R"({"items":[]})"
                                  << QStringList{"Empty Billing Item", "Empty Maintenance Item", "", "Unpaid", "?"};
        QTest::newRow("first line in kWh") << QString::fromStdString(Json{{"items", invoiceLines(1, "kWh")}}.dump())
                                           << QStringList{"Line 0", "", "", "Unpaid", "?"};
        QTest::newRow("two lines") << QString::fromStdString(Json{{"items", invoiceLines(2, "visit")}}.dump())
                                   << QStringList{"Line 0", "2,50 visit x IDR 150.000", "+1 more product", "Unpaid", "?"};
        QTest::newRow("five lines") << QString::fromStdString(Json{{"items", invoiceLines(5, "visit")}}.dump())
                                    << QStringList{"Line 0", "2,50 visit x IDR 150.000", "+4 more product", "Unpaid", "?"};
        QTest::newRow("paid") << R"({"status":"Paid"})" << QStringList{"?", "?", "?", "Paid", "?"};
        QTest::newRow("overdue") << R"({"status":"Overdue"})" << QStringList{"?", "?", "?", "Unpaid", "?"};
        QTest::newRow("no status") << R"({"status":null})" << QStringList{"?", "?", "?", "Unpaid", "?"};
        // The contract text has three cases: no id gives an empty label, an id without its
        // contract gives "Contract is missing", and an id with a contract shows the number.
        QTest::newRow("no contract id") << R"({"billing_project_contract_id":null})" << QStringList{"?", "?", "?", "?", ""};
        QTest::newRow("contract missing") << R"({"billing_project_contract_id":"c-1","contract":null})"
                                          << QStringList{"?", "?", "?", "?", "Contract is missing"};
        QTest::newRow("contract") << R"({"billing_project_contract_id":"c-1","contract":{"number":"KTR/RENT/2026/001"}})"
                                  << QStringList{"?", "?", "?", "?", "Contract (KTR/RENT/2026/001)"};
    }
    void cardTexts() {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        const InvoiceCardTexts t = invoiceCardTexts(invoiceRowWith(Json::parse(change.toStdString())));
        // The order must match the columns of the expected list, since the two are compared by
        // index.
        const QStringList got{t.firstItem, t.quantityLine, t.moreProducts, t.badge, t.contractLabel};
        for (int i = 0; i < got.size(); ++i)
            if (expected[i] != u"?") QCOMPARE(got[i], expected[i]);
        // The paid flag must agree with the badge in each row, also where the badge text itself is
        // left unchecked.
        QCOMPARE(t.paid, t.badge == u"Paid");
    }

    // Covers the texts that need parsing: "1500000.00" becomes "IDR 1.500.000" and "2024-03-05"
    // becomes "05 March 2024". A total that is no number, such as "12x", is shown as it came and
    // not as zero.
    void projectAndTotal() {
        const InvoiceCardTexts t = invoiceCardTexts(
            invoiceRowWith(Json{{"project", nullptr}, {"total", "1500000.00"}, {"vat_percent", 11}, {"date", "2024-03-05"}}));
        QCOMPARE(t.projectLine, QString("Project is missing"));
        QCOMPARE(t.total, QString("IDR 1.500.000"));
        QCOMPARE(t.vatLine, QString("Including VAT (11%)"));
        QCOMPARE(t.date, QString("05 March 2024"));
        QCOMPARE(invoiceCardTexts(invoiceRowWith(Json{{"total", "12x"}})).total, QString("IDR 12x"));
    }

    // "Delete" is not a status but the bin: it leaves the status empty and sets the cancelled
    // filter. "All" has the same empty status, so only that filter tells the two apart.
    void chips_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cancelled");
        QTest::newRow("All") << "" << "false";
        QTest::newRow("Unpaid") << "Unpaid" << "false";
        QTest::newRow("Paid") << "Paid" << "false";
        QTest::newRow("Delete") << "" << "true";
    }
    void chips() {
        QFETCH(QString, status);
        QFETCH(QString, cancelled);
        FinanceController* c = rig.open(QStringLiteral("Administrator"));
        QVERIFY(c);
        // Selection mode, a tick and page 2 are set up first, so the test can show what a change
        // of filter drops and what it keeps: the selection goes, the page number stays.
        c->lists().isSelectingInvoices = true;
        c->setInvoiceTicked(QStringLiteral("inv-1"), true);
        c->fetchBilingWithPagination(2);
        QVERIFY(Rig::idle(c));
        rig.backend->clearRequests();
        c->chooseInvoiceFilter(status, cancelled);
        QVERIFY(Rig::idle(c));
        QVERIFY(c->lists().selectedInvoiceIds.isEmpty());
        QVERIFY(!c->lists().isSelectingInvoices());
        const RecordedRequest r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_status"), status);
        QCOMPARE(r.queryValue("q_cancelled"), cancelled);
        QCOMPARE(r.queryValue("page"), QString("2"));
    }

    // The bin is stricter than the live list. Finance counts as back office, as Administrator
    // does, yet may not select in the bin, so the back office check alone does not decide it.
    void selectable_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("bin");
        QTest::newRow("Administrator") << "Administrator" << true << true;
        QTest::newRow("Finance") << "Finance" << true << false;
        QTest::newRow("Sales") << "Sales" << true << false;
    }
    void selectable() {
        QFETCH(QString, role);
        QFETCH(bool, live);
        QFETCH(bool, bin);
        FinanceController* c = rig.open(role);
        QVERIFY(c);
        QCOMPARE(c->invoicesSelectable(), live);
        // The same controller is switched to the bin, so the answer must follow the filter's
        // current value and not the one it was opened with.
        c->lists().cancelledFilter = QStringLiteral("true");
        QCOMPARE(c->invoicesSelectable(), bin);
        QCOMPARE(billing::isBackOffice(role), role != u"Sales");
    }

    // Ticks are kept by id in the order they were made, not in list order. They survive a search
    // that reloads the rows, and ticking inv-1 again must not add it twice, because the list of
    // ids is what a selection request would send.
    void ticksNeverRepeatAnId() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->setInvoiceTicked(QStringLiteral("inv-2"), true);
        c->setInvoiceTicked(QStringLiteral("inv-1"), true);
        c->lists().invoiceSearch.current()->setText(QStringLiteral("RENT"));
        c->fetchBillingInvoiceList();
        QVERIFY(Rig::idle(c));
        QVERIFY(c->isInvoiceTicked(QStringLiteral("inv-1")));
        c->setInvoiceTicked(QStringLiteral("inv-1"), true);
        QCOMPARE(c->lists().selectedInvoiceIds(), QList<QString>({"inv-2", "inv-1"}));
        c->setInvoiceTicked(QStringLiteral("inv-2"), false);
        QCOMPARE(c->lists().selectedInvoiceIds(), QList<QString>({"inv-1"}));
    }

    // After a reset the two sort values are empty, but the request still carries an order: "desc"
    // by "created_at". Empty therefore stands for the default order, not for an unsorted list.
    void sortReset() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->lists().sortType = QStringLiteral("desc");
        c->lists().sortBy = QStringLiteral("date");
        rig.backend->clearRequests();
        c->resetInvoiceSort();
        QVERIFY(Rig::idle(c));
        QVERIFY(c->lists().sortType().isEmpty() && c->lists().sortBy().isEmpty());
        const RecordedRequest r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_order_by_type"), QString("desc"));
        QCOMPARE(r.queryValue("q_order_by"), QString("created_at"));
    }

    // Filter and selection together choose the request. A live invoice is cancelled and one in the
    // bin is deleted, and each has its own path for one id and for several. The methods differ as
    // well: cancelling one is a GET, cancelling a selection a POST.
    void actions_data() {
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("cancelled");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("one, live") << false << "false" << "GET" << "/api/v1/billing/invoice/inv-7/cancel";
        QTest::newRow("one, bin") << false << "true" << "DELETE" << "/api/v1/billing/invoice/inv-7/delete";
        QTest::newRow("selection, live") << true << "false" << "POST" << "/api/v1/billing/invoice/cancel_selected";
        QTest::newRow("selection, bin") << true << "true" << "DELETE" << "/api/v1/billing/invoice/delete_selected";
    }
    void actions() {
        QFETCH(bool, selection);
        QFETCH(QString, cancelled);
        QFETCH(QString, method);
        QFETCH(QString, path);
        FinanceController* c = rig.open(QStringLiteral("Administrator"));
        QVERIFY(c);
        rig.backend->onJson(method, path, Json{{"status", true}, {"message", "OK"}});
        // The filter is set directly, without a reload, so the requests recorded after the
        // clearing belong to the action alone.
        c->lists().cancelledFilter = cancelled;
        rig.backend->clearRequests();
        if (selection) c->goToDeleteSelectedInvoice({"inv-9", "inv-7"});
        else c->goToDeleteInvoice(QStringLiteral("inv-7"));
        // Loading must be on as soon as the call returns, before an answer can have arrived.
        QVERIFY(c->lists().isLoadingInvoice());
        // The list is asked for again only after the backend has accepted the write, so this one
        // request also shows that the write succeeded.
        QTRY_COMPARE(rig.backend->requestsTo(kInvoiceIndex).size(), qsizetype(1));
        QVERIFY(Rig::idle(c));
        const RecordedRequest r = rig.backend->requestsTo(path).value(0);
        QCOMPARE(r.method, method);
        // The ids go out in the order given, inv-9 before inv-7, and are not sorted.
        if (selection) QCOMPARE(r.json, Json({{"selected", {"inv-9", "inv-7"}}}));
    }

    // A paid invoice opens its detail page with the billing id alone; an unpaid one passes the
    // project id as well. Payment confirmation depends on the lines, not on the status: without
    // lines it must not open.
    void waysIn_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QStringList>("detailKeys");
        QTest::addColumn<bool>("confirmation");
        QTest::newRow("paid") << "Paid" << true << QStringList{"billingId"} << true;
        QTest::newRow("unpaid") << "Unpaid" << true << QStringList{"billingId", "projectId"} << true;
        QTest::newRow("unpaid, no lines") << "Unpaid" << false << QStringList{"billingId", "projectId"} << false;
    }
    void waysIn() {
        QFETCH(QString, status);
        QFETCH(bool, lines);
        QFETCH(QStringList, detailKeys);
        QFETCH(bool, confirmation);
        Json row = sample::invoiceListRow(sample::billingInvoices().at(1), sample::billingContracts());
        row["id"] = "inv-5";
        row["project_id"] = "p-201";
        row["status"] = status.toStdString();
        if (!lines) row["items"] = Json::array();
        else row["items"] = invoiceLines(1, "kWh");
        // The list is reduced to this one row before the controller opens, so index 0 in the calls
        // below is sure to be inv-5.
        rig.backend->onJson("GET", kInvoiceIndex, sample::billingOk(sample::billingPage({row}, "https://x/", 1, 50)));
        FinanceController* c = rig.open();
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        c->openInvoiceDetail(0);
        QCOMPARE(nav.currentWidget()->objectName(), QString("InvoicesDetailView"));
        QCOMPARE(QStringList(nav.arguments().keys()), detailKeys);
        QCOMPARE(nav.arguments().value("billingId").toString(), QString("inv-5"));
        nav.pop();
        QTRY_COMPARE(nav.depth(), depth);
        c->openPaymentConfirmation(0);
        // A refused confirmation pushes nothing, so the depth stays as it was; an accepted one
        // adds exactly one page.
        QCOMPARE(nav.depth(), depth + (confirmation ? 1 : 0));
        if (confirmation) {
            QCOMPARE(nav.currentWidget()->objectName(), QString("PaymentConfirmationView"));
            QCOMPARE(nav.arguments().value("projectId").toString(), QString("p-201"));
            nav.pop();
            QTRY_COMPARE(nav.depth(), depth);
        }
        rig.backend->clearRequests();
        c->addInvoice();
        auto* form = qobject_cast<FormInvoiceView*>(nav.currentWidget());
        QVERIFY(form);
        QCOMPARE(nav.arguments().value("type").toString(), QString("invoice"));
        QVERIFY(qbtest::settle());
        // Opening the form must not reload the list. The reload belongs to the way back, where
        // exactly one request is expected, so that a new invoice appears in the list.
        QVERIFY(rig.backend->requestsTo(kInvoiceIndex).isEmpty());
        nav.back();
        QTRY_COMPARE(rig.backend->requestsTo(kInvoiceIndex).size(), qsizetype(1));
    }

    // A write can fail in two ways here. An answer with status true but a message other than "OK"
    // is passed over without an alert; a refused connection raises one. In both cases the rows
    // already shown stay.
    void aWriteNotOkReloadsNothing_data() {
        QTest::addColumn<bool>("down");
        QTest::newRow("status true, message Done") << false;
        QTest::newRow("connection refused") << true;
    }
    void aWriteNotOkReloadsNothing() {
        QFETCH(bool, down);
        FinanceController* c = rig.open();
        QVERIFY(c);
        const qsizetype rows = c->lists().invoiceList.size();
        // With an empty list the final comparison of row counts would pass without proving
        // anything.
        QVERIFY(rows > 0);
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-7/cancel", Json{{"status", true}, {"message", "Done"}});
        rig.backend->clearRequests();
        if (down) {
            // Deleting the backend makes the next connection fail. The pointer is cleared with it
            // so that nothing later uses the destroyed object, which is also why the request check
            // below is skipped in this case.
            delete rig.backend;
            rig.backend = nullptr;
        }
        // The spy must be listening before the call, or an alert raised early would be missed.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        c->goToDeleteInvoice(QStringLiteral("inv-7"));
        QVERIFY(qbtest::waitFor([c] { return !c->lists().isLoadingInvoice(); }, 5000));
        // A reload would start after loading has ended, so the test gives it time to show up
        // before counting.
        QVERIFY(qbtest::settle());
        QCOMPARE(alerts.size(), down ? 1 : 0);
        if (!down) QVERIFY(rig.backend->requestsTo(kInvoiceIndex).isEmpty());
        QCOMPARE(c->lists().invoiceList.size(), rows);
    }
};

QB_TEST(FinanceInvoiceListTest)

#include "finance_invoice_list_test.moc"
