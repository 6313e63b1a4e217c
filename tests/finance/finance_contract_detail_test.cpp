/*
 * Opens contracts through the finance controller against scripted replies, then checks the
 * contract state and the requests that were sent. A typical test opens the controller, sets a
 * reply with onJson, clears the recorded requests, starts an action, checks the loading flags at
 * once and then waits for them to drop. The flags must be read before the wait, because the reply
 * is handled while the event loop runs. Clearing the requests just before the action matters too,
 * since the counts and value(0) would otherwise include earlier loads.
 */
#include "patience.h"
#include "finance_fixture.h"

#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "settle.h"
#include "test_registry.h"

using qb::Json;
using namespace financefixture;

namespace {

const QString kContractEdit = QStringLiteral("/api/v1/billing/contract/c-1/edit");
const QString kItemIndex = QStringLiteral("/api/v1/billing/item/index");
const QString kItemStore = QStringLiteral("/api/v1/billing/contract/item/c-1/store");
const QString kItemDelete = QStringLiteral("/api/v1/billing/contract/item/c-1/ci-1/delete");

// A contract detail reply of the first sample contract with `items` and `created_at` laid over.
Json contractDetailWith(const Json& change) {
    Json reply = sample::contractDetailReply();
    // Lays only the given keys over `data`, so the other fields keep their sample values. A given
    // `items` array takes the place of the sample's array as a whole.
    reply["data"].update(change);
    return reply;
}

}  // namespace

// Opening a contract: contract mode, the record and its number, the statement load, the items by
// type and their lock, and a failed load that never shows another contract.
class FinanceContractDetailTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() { installRoutes(); }
    // Qt Test runs init() and cleanup() around each data row as well, so the rig is started anew
    // for each of them.
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // The test's clock stands at 2026-03-10 08:00. A contract created on 03-07 at 09:00 is 71
    // hours old and open, one created at 08:00 is exactly 72 hours old and already locked. A
    // missing or unreadable time locks, a time in the future does not.
    void lock_data() {
        QTest::addColumn<QString>("createdAt");  // "-" for none
        QTest::addColumn<bool>("locked");
        QTest::newRow("71 hours, zone") << "2026-03-07T09:00:00Z" << false;
        QTest::newRow("72 hours, zone") << "2026-03-07T08:00:00Z" << true;
        QTest::newRow("71 hours, local") << "2026-03-07 09:00:00" << false;
        QTest::newRow("72 hours, local") << "2026-03-07 08:00:00" << true;
        QTest::newRow("in the future") << "2026-04-01T00:00:00Z" << false;
        QTest::newRow("missing") << "-" << true;
        QTest::newRow("unreadable") << "soon" << true;
    }
    void lock() {
        QFETCH(QString, createdAt);
        QFETCH(bool, locked);
        // A text without Z is taken as local time, so `now` must be local too. Mixing the two
        // would shift the age by the machine's UTC offset and could move the 71 and 72 hour rows
        // across the limit.
        const bool local = !createdAt.contains(u'Z');
        const QDateTime now = local ? QDateTime(QDate(2026, 3, 10), QTime(8, 0))
                                    : QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC);
        const std::optional<QString> at = createdAt == u"-" ? std::nullopt : std::optional<QString>(createdAt);
        QCOMPARE(FinanceController::contractItemsLockedAt(at, now), locked);
    }

    void openingLoadsTheContractAndItsStatement() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // The item lock depends on the current time, so the clock is fixed. At 48 hours after the
        // contract was created the age is below the 72 hour limit, and the items must be unlocked.
        billing::setClock([] { return QDateTime(QDate(2026, 1, 7), QTime(8, 0), Qt::UTC); });
        Json items = Json::array();
        // The two Harvest items are kept apart and an Other item is added, so the lists must be
        // built by type and not by position. Harvest gets 2, Maintenance 1, and Other is in
        // neither.
        for (const char* type : {"Maintenance", "Harvest", "Other", "Harvest"})
            items.push_back({{"id", std::string("ci-") + type}, {"type", type}});
        rig.backend->onJson("GET", kContractEdit, contractDetailWith({{"items", items}}));
        rig.backend->clearRequests();
        c->initBillingContractDetail(QStringLiteral("c-1"));
        QVERIFY(c->contract().isLoadingDetail());
        QVERIFY(c->contract().contractInvoiceMode());
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        // The page is opened by id but the statement is asked for by contract number, so there is
        // a second request to wait for after the record has loaded.
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->contract().contractId(), QString("c-1"));
        QCOMPARE(c->contract().contractNo(), QString("KTR/RENT/2026/001"));
        QCOMPARE(c->contract().harvestItems.size(), qsizetype(2));
        QCOMPARE(c->contract().maintenanceItems.size(), qsizetype(1));
        QVERIFY(!c->contract().contractItemsLocked());  // created 2026-01-05T08:00Z, two days before
        // The statement is asked for as one page of 120 rows without a status value. value(0)
        // gives an empty request if none was sent, so the comparisons fail instead of reading past
        // the end.
        const RecordedRequest r = rig.backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(r.queryValue("q_contract"), QString("KTR/RENT/2026/001"));
        QCOMPARE(r.queryValue("q_paging"), QString("120"));
        QCOMPARE(r.queryValue("q_status"), QString());
        QCOMPARE(r.queryValue("page"), QString("1"));
        QVERIFY(!c->contract().contractInvoices.isEmpty());
    }

    void withoutDataTheLoadStops() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("GET", kContractEdit, sample::billingOk(nullptr));
        rig.backend->clearRequests();
        c->fetchBillingContractDetail(QStringLiteral("c-1"));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QVERIFY(!c->contract().contractDetail().id);
        // Time for a late request to arrive; without it the empty list below would hold simply
        // because nothing had been sent yet.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kInvoiceIndex).isEmpty());
    }

    // A failed load keeps the contract it was loading again, never another one: neither its record
    // and items nor its statement and the months it counts.
    void aFailedLoad() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("GET", kContractEdit, sample::contractDetailReply());
        c->initBillingContractDetail(QStringLiteral("c-1"));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->contract().contractInvoices.isEmpty());
        QVERIFY(c->contract().rentInvoiceCount() > 0);
        // Raised by hand with the state's current ticket, as if an item were still being saved.
        // The failed reload below has to lower it as well, or the page would stay busy.
        c->contract().isSavingHarvestItem.set(c->contract().ticket(), true);
        rig.backend->onJson("GET", kContractEdit, Json{{"status", false}, {"message", "No"}});
        c->fetchBillingContractDetail(QStringLiteral("c-1"));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        // The same contract was asked for again, so its record survives the refusal.
        QCOMPARE(c->contract().contractDetail().id, std::optional<QString>("c-1"));
        QVERIFY(!c->contract().isSavingHarvestItem());
        // Now a different contract is refused. What is on hand belongs to c-1, so the record,
        // items, statement and invoice count must all be gone rather than appear under c-2.
        rig.backend->onJson("GET", "/api/v1/billing/contract/c-2/edit", Json{{"status", false}, {"message", "No"}});
        c->fetchBillingContractDetail(QStringLiteral("c-2"));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QVERIFY(!c->contract().contractDetail().id);
        QVERIFY(c->contract().harvestItems.isEmpty());
        QVERIFY(c->contract().contractInvoices.isEmpty());
        QCOMPARE(c->contract().rentInvoiceCount(), 0);
    }

    // ---- Items ----
    FinanceController* openContract() {
        // Loads contract c-1 with its picker items, or returns null when that takes over five
        // seconds or the controller does not come to rest. It reports by null because QVERIFY
        // needs a void function, so callers check the result. Qt Test does not run it as a test,
        // although it stands among the slots, because it returns a value.
        FinanceController* c = rig.open();
        if (!c) return nullptr;
        rig.backend->onJson("GET", kContractEdit, sample::contractDetailReply());
        rig.backend->onJson("GET", kItemIndex, sample::billingItemListReply());
        c->initBillingContractDetail(QStringLiteral("c-1"));
        if (!qbtest::waitFor([c] { return !c->contract().isLoadingDetail(); }, 5000) || !Rig::idle(c)) return nullptr;
        return c;
    }

    void pickerLoad_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Rent") << "Rent" << false;
        QTest::newRow("Maintenance") << "Maintenance" << false;
        QTest::newRow("refused") << "Rent" << true;
    }
    void pickerLoad() {
        QFETCH(QString, category);
        QFETCH(bool, refused);
        FinanceController* c = openContract();
        QVERIFY(c);
        FinanceContractDetailState& d = c->contract();
        // Leftovers of an earlier choice, which initBillingItems must clear before the new list
        // arrives.
        d.selectedBillingItem = QStringLiteral("bi-9");
        d.itemQtyField.current()->setText(QStringLiteral("4"));
        if (refused) rig.backend->onJson("GET", kItemIndex, Json{{"status", false}, {"message", "No"}});
        rig.backend->clearRequests();
        c->initBillingItems(category);
        QVERIFY(d.selectedBillingItem().isEmpty());
        QVERIFY(d.itemQtyField.text().isEmpty());
        QVERIFY(d.isLoadingBillingItem());
        QTRY_VERIFY(!d.isLoadingBillingItem());
        const RecordedRequest r = rig.backend->requestsTo(kItemIndex).value(0);
        QCOMPARE(r.queryValue("q_category"), category);
        QCOMPARE(r.queryValue("q_paging"), QString("1000"));
        QCOMPARE(r.queryValue("page"), QString("1"));
        // The list is filled exactly when the reply was accepted; after a refusal it stays empty
        // and the loading flag still drops.
        QCOMPARE(d.billingItemList.isEmpty(), refused);
    }

    // The section "Rent" is stored as type "Harvest" and sends only the item id, while
    // "Maintenance" adds quantity, unit and price. In the "Done" row the body is the same but the
    // answer does not count as a success.
    void stores_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("body");
        QTest::newRow("harvest") << "Rent" << "OK" << R"({"billing_item_id":"bi-1","type":"Harvest"})";
        QTest::newRow("maintenance") << "Maintenance" << "OK"
                                     << R"({"billing_item_id":"bi-1","qty":2,"unit":"Pcs","price":1500000.0,"type":"Maintenance"})";
        QTest::newRow("harvest, Done") << "Rent" << "Done" << R"({"billing_item_id":"bi-1","type":"Harvest"})";
    }
    void stores() {
        QFETCH(QString, section);
        QFETCH(QString, message);
        QFETCH(QString, body);
        FinanceController* c = openContract();
        QVERIFY(c);
        FinanceContractDetailState& d = c->contract();
        c->initBillingItems(section);
        QTRY_VERIFY(!d.isLoadingBillingItem());
        rig.backend->onJson("POST", kItemStore, Json{{"status", true}, {"message", message.toStdString()}});
        int accepted = 0;
        // Nothing chosen: nothing happens.
        c->goToSaveBillingContractItem(section, QStringLiteral("c-1"), [&accepted] { ++accepted; });
        QCOMPARE(accepted, 0);
        d.billingItemId = QStringLiteral("bi-1");
        d.selectedBillingItem = QStringLiteral("bi-1");
        // Filled for both sections, so the harvest rows also prove that these values are left out
        // of their body. The dots in the price group thousands: "1.500.000" is sent as 1500000.0.
        d.itemQtyField.current()->setText(QStringLiteral("2"));
        d.itemUnitField.current()->setText(QStringLiteral("Pcs"));
        d.itemPriceField.current()->setText(QStringLiteral("1.500.000"));
        rig.backend->clearRequests();
        c->goToSaveBillingContractItem(section, QStringLiteral("c-1"), [&accepted] { ++accepted; });
        // The callback has run before the server answered. It means that the input was accepted,
        // not that the item was stored, and so it is also called once in the "Done" row.
        QCOMPARE(accepted, 1);
        QVERIFY(d.isLoadingDetail());
        QVERIFY(section == u"Rent" ? d.isSavingHarvestItem() : d.isSavingMaintenanceItem());
        QTRY_VERIFY(!d.isLoadingDetail());
        QVERIFY(Rig::idle(c));
        QVERIFY(!d.isSavingHarvestItem() && !d.isSavingMaintenanceItem());
        // Compared as parsed JSON, so the order of keys and the spacing do not matter, while a
        // missing or extra key does.
        QCOMPARE(rig.backend->requestsTo(kItemStore).value(0).json, Json::parse(body.toStdString()));
        // The contract is read again only after the message "OK"; a true status alone is not
        // enough.
        QCOMPARE(rig.backend->requestsTo(kContractEdit).size(), qsizetype(message == u"OK" ? 1 : 0));
    }

    void deleteItem_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("OK") << "OK";
        // The status in this reply is still true. Only the message differs from "OK", and that is
        // what must prevent the reloads.
        QTest::newRow("refused") << "Done";
    }
    void deleteItem() {
        QFETCH(QString, message);
        FinanceController* c = openContract();
        QVERIFY(c);
        rig.backend->onJson("DELETE", kItemDelete, Json{{"status", true}, {"message", message.toStdString()}});
        rig.backend->clearRequests();
        c->goToDeleteBillingContractItem(QStringLiteral("c-1"), QStringLiteral("ci-1"));
        // Deleting an item touches both the contract and the contract list, so both flags rise at
        // once and both are read again on success.
        QVERIFY(c->lists().isLoadingContract() && c->contract().isLoadingDetail());
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QVERIFY(Rig::idle(c));
        QCOMPARE(rig.backend->requestsTo(kItemDelete).size(), qsizetype(1));
        const qsizetype reloads = message == u"OK" ? 1 : 0;
        QCOMPARE(rig.backend->requestsTo(kContractEdit).size(), reloads);
        QCOMPARE(rig.backend->requestsTo(kContractIndex).size(), reloads);
    }

    void addInvoiceAndOpenARow() {
        FinanceController* c = openContract();
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        rig.backend->clearRequests();
        c->addContractInvoice();
        QCOMPARE(nav.currentWidget()->objectName(), QString("FormInvoiceView"));
        const QVariantMap args = nav.arguments();
        QCOMPARE(args.value("type").toString(), QString("Harvest"));
        QCOMPARE(args.value("contractNo").toString(), QString("KTR/RENT/2026/001"));
        QCOMPARE(args.value("billingContractId").toString(), QString("c-1"));
        QCOMPARE(args.value("projectId").toString(), QString("p-201"));
        // The form must carry the same heading as the contract page. The check after it is needed
        // because two empty texts would also be equal.
        QCOMPARE(args.value("projectName").toString(), ContractDetailView::heading(c->contract().contractDetail()));
        QVERIFY(!args.value("projectName").toString().isEmpty());
        QCOMPARE(args.value("bank").toMap().value("id").toString(), QString("b-1"));
        QCOMPARE(c->invoiceForm().selectedBanks.size(), qsizetype(1));
        QCOMPARE(c->invoiceForm().selectedBanks.at(0).id, std::optional<QString>("b-1"));
        nav.back();
        // Requests were cleared before the form opened, so this one is the statement being read
        // again on the way back. An invoice added in the form would show up through it.
        QTRY_COMPARE(rig.backend->requestsTo(kInvoiceIndex).size(), qsizetype(1));
        QCOMPARE(rig.backend->requestsTo(kInvoiceIndex).value(0).queryValue("q_contract"), QString("KTR/RENT/2026/001"));
        QTRY_COMPARE(nav.depth(), depth);
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->contract().contractInvoices.isEmpty());
        // Taken after the reload, since openContractInvoice(0) opens whatever row is first at that
        // moment.
        const QString first = c->contract().contractInvoices.at(0).id.value_or(QString());
        c->openContractInvoice(0);
        // The page opens once the invoice has loaded.
        QTRY_COMPARE(nav.currentWidget()->objectName(), QString("InvoicesDetailView"));
        QCOMPARE(nav.arguments().value("billingId").toString(), first);
        QCOMPARE(c->payment().invoiceId(), first);
    }

    void print_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ready") << true;
        QTest::newRow("failed") << false;
    }
    void print() {
        QFETCH(bool, ok);
        FinanceController* c = rig.open();
        QVERIFY(c);
        FinanceContractDetailState& d = c->contract();
        // An old address and another state's invoice id are put in place first. Printing must drop
        // the old address at once and take the invoice from the payment state, so a failure ends
        // with an empty address and never with the previous invoice's.
        d.printUrl = QStringLiteral("https://files.quorbit.example/old.pdf");
        c->payment().invoiceId = QStringLiteral("inv-2");
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-2/print",
                            ok ? Json{{"status", true}, {"data", "https://files.quorbit.example/inv-2.pdf"}}
                               : Json{{"status", false}, {"message", "No"}});
        c->fetchPrintInvoice();
        QVERIFY(d.isPrinting());
        QVERIFY(d.printUrl().isEmpty());
        QCOMPARE(d.printStatus(), QString("Invoice is being created, please wait a moment"));
        QTRY_VERIFY(!d.isPrinting());
        QCOMPARE(d.printStatus(), QString(ok ? "Invoice ready" : "Invoice failed"));
        QCOMPARE(d.printUrl(), QString(ok ? "https://files.quorbit.example/inv-2.pdf" : ""));
    }
};

QB_TEST(FinanceContractDetailTest)

#include "finance_contract_detail_test.moc"
