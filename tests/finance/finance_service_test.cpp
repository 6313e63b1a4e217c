/*
 * Checks the finance and system data services against a local fake HTTP server, comparing the
 * requests they send and how they treat the replies. A table of operation numbers runs through
 * runFinanceOp(), and operations() compares method, path, query, headers and body byte for byte.
 * The other tests script a status or body and then look at two results: whether the awaited call
 * gave a reply, and which alerts a signal spy recorded. Each test starts fresh servers and saves a
 * token beforehand, and cleanup() removes both, so the services must be built after init() has
 * run.
 */
#include "await_task.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/finance_service.h"
#include "datalayers/service/remote/system_data_service.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "platform/rx.h"
#include "platform/settings.h"
#include "datalayers/domain/config_environments.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using qb::Json;
using namespace finance;

namespace {

// Runs operation `op` of the service with ids "12 3" (and "1/2" as the second id); true when it
// gave a reply.
bool runFinanceOp(int op, const FinanceService& f, const QStringList& files) {
    // The ids are chosen to need escaping. In a path the space has to become %20 and the slash
    // %2F, as in "12%203" and "1%2F2"; an unescaped slash would add a path segment.
    const QString id = QStringLiteral("12 3"), other = QStringLiteral("1/2");
    const BillingContractRequestModel contract{"p-201", "KTR/1", "Active", "05-03-2024", "05-03-2024", "04-03-2027",
                                               1444.7, 0.0, 11.0, "b-1"};
    // The request for case 12 takes the address of this list, so it must live until the call has
    // been awaited. This holds because awaitTask() finishes inside this function.
    qb::RxList<BillingItem> lines;
    lines.append(BillingItem{"bi-2", "Panel Cleaning", 3, "visit", 150000, "450000"});
    switch (op) {
    case 0: return bool(awaitTask(f.fetchBillingContractList(2, "admin", "ab c", "", "")));
    case 1: return bool(awaitTask(f.fetchBillingContractDetail(id)));
    case 2: return bool(awaitTask(f.fetchAddBillingContract(contract)));
    case 3: return bool(awaitTask(f.fetchUpdateBillingContract(id, contract)));
    case 4: return bool(awaitTask(f.fetchDeleteBillingContract(id)));
    case 5:
        // Both items are passed on purpose. The matching row expects only the harvest body, so
        // harvest wins and the maintenance item is not sent.
        return bool(awaitTask(f.fetchAddContractItem(id, HarvestItemRequestModel{"bi-1", "Harvest"},
                                                     MaintenanceItemRequestModel{"bi-2", 1, "visit", 1.0, "Maintenance"})));
    case 6: return bool(awaitTask(f.fetchAddContractItem(id, std::nullopt,
                                                         MaintenanceItemRequestModel{"bi-2", 2, "visit", 150000, "Maintenance"})));
    case 7: return bool(awaitTask(f.fetchDeleteBillingContractItem(id, other)));
    case 8:
        return bool(awaitTask(f.fetchBillingInvoiceList("false", 1, "50", "", "admin", "", "created_at", "desc", "Paid")));
    case 9: return bool(awaitTask(f.fetchBillingInvoiceDetail(id)));
    case 10:
        return bool(awaitTask(f.fetchAddBillingInvoice(
            BillingInvoiceRequestModel{"p-201", "c-1", "01 March 2026", "15 March 2026", 11.0, 0.0, {"b-1"}})));
    case 11:
        return bool(awaitTask(
            f.fetchAddBillingInvoice(UnNumberBillingInvoiceRequestModel{"", "01 March 2026", "15 March 2026", 11.0, 0.0, {}})));
    case 12: return bool(awaitTask(f.fetchAddInvoiceItemMulti(id, BillingItemRequest{&lines})));
    case 13: return bool(awaitTask(f.fetchDeleteInvoice(id)));
    case 14: return bool(awaitTask(f.fetchCancelBillingInvoice(id)));
    case 15: return bool(awaitTask(f.fetchDeleteSelectedInvoice(InvoiceRequest{{"inv-2", "inv-1"}})));
    case 16: return bool(awaitTask(f.fetchCancelSelectedInvoice(InvoiceRequest{{"inv-2"}})));
    case 17: return bool(awaitTask(f.fetchPrintInvoice(id)));
    case 18:
        return bool(awaitTask(
            f.fetchAddInvoicePayment(id, InvoicePaymentRequestModel{"b-1", "2026-03-12", "BRI", "Sörensen", "0021", 1500000})));
    case 19:
        // The only case that reads `files`. It has no row in operations_data() because its body is
        // multipart; uploadParts() checks it part by part.
        return bool(awaitTask(f.fetchAddPaymentConfirmation("Ni Made", "0021", "1500000", "2026-03-12", "Transfer", id, "b-1",
                                                            files, "BRI")));
    // The confirmation id is the first argument and the invoice id the second, but the path has
    // them the other way round: .../confirmation/12%203/1%2F2/confirm. The two different ids would
    // expose a swap.
    case 20: return bool(awaitTask(f.fetchPaymentConfirmationConfim(other, id)));
    case 21: return bool(awaitTask(f.fetchPaymentConfirmationFail(other, id)));
    case 22: return bool(awaitTask(f.fetchBankAccountList()));
    case 23: return bool(awaitTask(f.fetchBillingItemList(1)));
    case 24: return bool(awaitTask(f.fetchBillingItemList(2, QString("1000"), "cat-1")));
    case 25: return bool(awaitTask(f.fetchAddBillingItem(BillingItemRequestModel{"cat-1", "Harvest Energy", "kWh"})));
    case 26: return bool(awaitTask(f.fetchUpdateBillingItem(id, BillingItemRequestModel{"cat-1", "Harvest", {}})));
    case 27: return bool(awaitTask(f.fetchDeleteBillingItem(id)));
    case 28: return bool(awaitTask(f.fetchItemCategoryList(3)));
    case 29: return bool(awaitTask(f.fetchAddItemCategory(ItemcategoryRequestModel{"Rent", "Sewa"})));
    case 30: return bool(awaitTask(f.fetchUpdateItemCategory(id, ItemcategoryRequestModel{"Rent", "Sewa"})));
    case 31: return bool(awaitTask(f.fetchDeleteItemCategory(id)));
    }
    // A number without a case counts as no reply, so a row added to the table without its case
    // here fails in operations().
    return false;
}

}  // namespace

class FinanceServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Created with the test object and removed with it, so the files written for the uploads need
    // no cleanup of their own.
    QTemporaryDir files;

    // Builds a new service on each call because the back end, and with it the base URL, changes
    // from test to test.
    FinanceService finance() const { return FinanceService(backend->baseUrl()); }
    // Returns the full path. The QFile is closed when it goes out of scope, so the bytes are on
    // disk before the caller passes the path to an upload.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        CacheManager().saveToken("tok-87", "finance@demo.quorbit.test");
        // Requests without a script of their own get this success reply, so operations() can run
        // the whole table without scripting each path.
        backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(Json{{"status", true}, {"message", "OK"}}); });
    }
    void cleanup() {
        // The pointer may be a replacement made inside a test, as in
        // refusedConnectionShowsItOnce(), so a test that deletes the back end has to put another
        // in its place.
        delete backend;
        CacheManager().removeAccessToken();
    }

    // One row per operation: method, path, query (order and encoding), content type, body.
    void operations_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // Requests without a body are expected to carry no content type, which the header
        // comparison sees as an empty array.
        const QByteArray json = "application/json; charset=utf-8", none;
        // Compared as bytes, so the order of the keys and the form of the numbers are part of the
        // expectation: a discount of 0 is written 0.0 and a VAT of 11 is written 11.0.
        const QByteArray contract = R"({"project_id":"p-201","number":"KTR/1","status":"Active","contract_date":"05-03-2024",)"
                                    R"("start_date":"05-03-2024","end_date":"04-03-2027","pln_price":1444.7,"discount":0.0,)"
                                    R"("vat":11.0,"bank_id":"b-1"})";
        const QString b = "/api/v1/billing/";
        // In a query a space becomes "+", unlike the %20 used in paths. Empty values keep their
        // key but lose the "=", as with project_id here, and the one search text is repeated under
        // three keys.
        QTest::newRow("contract list") << 0 << "GET" << b + "contract/index"
                                       << "q_role=admin&page=2&q_paging=50&project_id&q_order_type&q_type&q_project_no=ab+c"
                                          "&q_address_name=ab+c&q_number=ab+c" << none << QByteArray();
        QTest::newRow("contract detail") << 1 << "GET" << b + "contract/12%203/edit" << "" << none << QByteArray();
        QTest::newRow("contract store") << 2 << "POST" << b + "contract/store" << "" << json << contract;
        QTest::newRow("contract update") << 3 << "PUT" << b + "contract/12%203/update" << "" << json << contract;
        QTest::newRow("contract delete") << 4 << "DELETE" << b + "contract/12%203/delete" << "" << none << QByteArray();
        QTest::newRow("item store, both given: harvest") << 5 << "POST" << b + "contract/item/12%203/store" << "" << json
                                                         << QByteArray(R"({"billing_item_id":"bi-1","type":"Harvest"})");
        // The quantity stays an integer while the price is a double, so 150000 is written as
        // 150000.0.
        QTest::newRow("item store, maintenance") << 6 << "POST" << b + "contract/item/12%203/store" << "" << json
                                                 << QByteArray(R"({"billing_item_id":"bi-2","qty":2,"unit":"visit",)"
                                                               R"("price":150000.0,"type":"Maintenance"})");
        QTest::newRow("item delete") << 7 << "DELETE" << b + "contract/item/12%203/1%2F2/delete" << "" << none << QByteArray();
        QTest::newRow("invoice list") << 8 << "GET" << b + "invoice/index"
                                      << "q_contract&q_role=admin&page=1&q_paging=50&q_order_by_type=desc&q_order_by=created_at"
                                         "&q_address_name&q_project_no&q_status=Paid&q_cancelled=false" << none << QByteArray();
        QTest::newRow("invoice detail") << 9 << "GET" << b + "invoice/12%203/edit" << "" << none << QByteArray();
        QTest::newRow("invoice store") << 10 << "POST" << b + "invoice/store" << "" << json
                                       << QByteArray(R"({"project_id":"p-201","billing_project_contract_id":"c-1",)"
                                                     R"("date":"01 March 2026","due_date":"15 March 2026","vat_percent":11.0,)"
                                                     R"("discount":0.0,"banks_id":["b-1"]})");
        // Without a contract the billing_project_contract_id key is left out altogether, whereas
        // an empty project id and an empty bank list are still written.
        QTest::newRow("stand-alone invoice store") << 11 << "POST" << b + "invoice/store" << "" << json
                                                   << QByteArray(R"({"project_id":"","date":"01 March 2026",)"
                                                                 R"("due_date":"15 March 2026","vat_percent":11.0,)"
                                                                 R"("discount":0.0,"banks_id":[]})");
        // A line sends only its item id, quantity, unit and price; name and total stay behind. The
        // price is an integer here, so it has no ".0" as it does in the contract item.
        QTest::newRow("invoice items") << 12 << "POST" << b + "invoice/item/12%203/multiple/store" << "" << json
                                       << QByteArray(R"({"items":[{"billing_item_id":"bi-2","qty":3,"unit":"visit",)"
                                                     R"("price":150000}]})");
        QTest::newRow("invoice delete") << 13 << "DELETE" << b + "invoice/12%203/delete" << "" << none << QByteArray();
        // Cancelling one invoice is a GET without a body, while cancelling a selection is a POST
        // with the ids.
        QTest::newRow("invoice cancel") << 14 << "GET" << b + "invoice/12%203/cancel" << "" << none << QByteArray();
        // A DELETE that carries a JSON body. The ids keep the order in which they were given,
        // inv-2 before inv-1.
        QTest::newRow("delete selected") << 15 << "DELETE" << b + "invoice/delete_selected" << "" << json
                                         << QByteArray(R"({"selected":["inv-2","inv-1"]})");
        QTest::newRow("cancel selected") << 16 << "POST" << b + "invoice/cancel_selected" << "" << json
                                         << QByteArray(R"({"selected":["inv-2"]})");
        QTest::newRow("print") << 17 << "GET" << b + "invoice/12%203/print" << "" << none << QByteArray();
        QTest::newRow("payment") << 18 << "POST" << b + "invoice/payment/12%203/store" << "" << json
                                 << QByteArray(R"({"bank_account_id":"b-1","date":"2026-03-12","provider":"BRI",)"
                                               R"("account_name":"Sörensen","account_number":"0021","amount":1500000.0})");
        QTest::newRow("confirm") << 20 << "GET" << b + "invoice/payment/confirmation/12%203/1%2F2/confirm" << "" << none
                                 << QByteArray();
        QTest::newRow("refute") << 21 << "GET" << b + "invoice/payment/confirmation/12%203/1%2F2/fail" << "" << none
                                << QByteArray();
        QTest::newRow("bank accounts") << 22 << "GET" << "/api/v1/bank_account/index" << "q_paging=50" << none << QByteArray();
        QTest::newRow("billing items, page only") << 23 << "GET" << b + "item/index" << "page=1&q_paging=50&q_category&q_name"
                                                  << none << QByteArray();
        // The page size given by the caller replaces the 50 seen in the row above, and the missing
        // name still leaves its bare key in the query.
        QTest::newRow("billing items, finance") << 24 << "GET" << b + "item/index"
                                                << "page=2&q_paging=1000&q_category=cat-1&q_name" << none << QByteArray();
        QTest::newRow("billing item store") << 25 << "POST" << b + "item/store" << "" << json
                                            << QByteArray(R"({"category_id":"cat-1","name":"Harvest Energy","desc":"kWh"})");
        // An absent description is written as null and not dropped, so the update body has the
        // same three keys either way.
        QTest::newRow("billing item update") << 26 << "PUT" << b + "item/12%203/update" << "" << json
                                             << QByteArray(R"({"category_id":"cat-1","name":"Harvest","desc":null})");
        QTest::newRow("billing item delete") << 27 << "DELETE" << b + "item/12%203/delete" << "" << none << QByteArray();
        QTest::newRow("categories") << 28 << "GET" << b + "item/category/index" << "page=3&q_paging=50" << none << QByteArray();
        QTest::newRow("category store") << 29 << "POST" << b + "item/category/store" << "" << json
                                        << QByteArray(R"({"name":"Rent","desc":"Sewa"})");
        QTest::newRow("category update") << 30 << "PUT" << b + "item/category/12%203/update" << "" << json
                                         << QByteArray(R"({"name":"Rent","desc":"Sewa"})");
        QTest::newRow("category delete") << 31 << "DELETE" << b + "item/category/12%203/delete" << "" << none << QByteArray();
    }
    void operations() {
        QFETCH(int, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        // The spy is set up before the call, so the check for zero alerts at the end covers the
        // whole operation.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(runFinanceOp(op, finance(), {}));
        // Exactly one request is allowed, which also rules out a retry or an extra call before the
        // real one.
        QCOMPARE(backend->requests().size(), 1);
        const auto req = backend->last();
        QCOMPARE(req.method, method);
        QCOMPARE(req.path, path);
        QCOMPARE(req.query, query);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-87"));
        QCOMPARE(req.header("Content-Type"), contentType);
        QCOMPARE(req.body, body);
        QCOMPARE(alerts.size(), 0);
    }

    // A search text arrives whole in each of its keys.
    void searchArrivesWhole() {
        // These characters would change the query if they were sent raw: "&" would start a new
        // key, "=" would split a value, "#" would cut the rest off and "+" would be read as a
        // space. The comparison uses the decoded value, so it holds whichever escapes are used.
        const QString search = QString::fromUtf8("a&b=c#d+é");
        QVERIFY(awaitTask(finance().fetchBillingContractList(1, "client", search, "number", "asc")));
        const auto req = backend->last();
        for (const char* key : {"q_project_no", "q_address_name", "q_number"}) QCOMPARE(req.queryValue(key), search);
        QCOMPARE(req.queryValue("q_type"), QString("number"));
        // The invoice list puts the search text under two keys, not three, since the contract
        // number has an argument of its own.
        QVERIFY(awaitTask(finance().fetchBillingInvoiceList("true", 1, "120", "KTR/1", "admin", search, "", "", "")));
        QCOMPARE(backend->last().queryValue("q_address_name"), search);
        QCOMPARE(backend->last().queryValue("q_project_no"), search);
        QCOMPARE(backend->last().queryValue("q_contract"), QString("KTR/1"));
    }

    // Ids become path segments, so an empty one would address a different path. Such calls end
    // without a reply, without a request and without an alert, which leaves callers with the
    // missing reply as their only sign.
    void emptyIdSendsNothing() {
        const FinanceService f = finance();
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!awaitTask(f.fetchBillingContractDetail("")));
        QVERIFY(!awaitTask(f.fetchUpdateBillingContract("", {})));
        // With two ids in the path, each is tried empty while the other is filled.
        QVERIFY(!awaitTask(f.fetchDeleteBillingContractItem("c-1", "")));
        QVERIFY(!awaitTask(f.fetchDeleteBillingContractItem("", "ci-1")));
        QVERIFY(!awaitTask(f.fetchPaymentConfirmationConfim("", "inv-1")));
        QVERIFY(!awaitTask(f.fetchAddPaymentConfirmation("", "", "", "", "", "", "", {}, "")));
        // Two dots count as an unusable id as well: invoice/../print would be resolved to the path
        // one level up.
        QVERIFY(!awaitTask(f.fetchPrintInvoice("..")));
        QVERIFY(backend->requests().isEmpty());
        QCOMPARE(alerts.size(), 0);
    }

    // A body that cannot be written sends nothing and fails as an exception does.
    void notFiniteBodyFailsTheCall() {
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // JSON has no way to write NaN, so the body cannot be produced and the call fails before
        // anything is sent.
        BillingContractRequestModel model{.plnPrice = std::numeric_limits<double>::quiet_NaN()};
        QVERIFY(!awaitTask(finance().fetchAddBillingContract(model)));
        // With neither a harvest nor a maintenance item there is no body to write, and this ends
        // in the same way as the NaN.
        QVERIFY(!awaitTask(finance().fetchAddContractItem("c-1")));
        QVERIFY(backend->requests().isEmpty());
        // One alert for each of the two calls. The text is the second argument of the recorded
        // signal, hence the index 1 below.
        QCOMPARE(alerts.size(), 2);
        QCOMPARE(alerts[0][1].toString(), qb::kUnknownNetworkError);
    }

    // The rows separate three outcomes. Status 200 and 404 are decoded and give a reply; 199, 405
    // and 500 give none and stay quiet; a 200 whose body does not fit gives none and shows the
    // general network error.
    void statuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("replied");
        QTest::addColumn<QString>("snackbar");
        const QByteArray refusal = R"({"status":false,"message":"Data not found"})";
        QTest::newRow("200") << 200 << QByteArray(R"({"status":true,"message":"OK"})") << QByteArray("application/json") << true << "";
        QTest::newRow("404 decoded") << 404 << refusal << QByteArray("application/json") << true << "";
        QTest::newRow("199") << 199 << refusal << QByteArray("application/json") << false << "";
        QTest::newRow("405") << 405 << refusal << QByteArray("application/json") << false << "";
        QTest::newRow("500") << 500 << refusal << QByteArray("application/json") << false << "";
        // Valid JSON, but a list where an object is expected, so it fails like a body that is not
        // JSON at all.
        QTest::newRow("200 list") << 200 << QByteArray("[]") << QByteArray("application/json") << false << qb::kUnknownNetworkError;
        QTest::newRow("200 html") << 200 << QByteArray("<html>oops</html>") << QByteArray("text/html") << false
                                  << qb::kUnknownNetworkError;
        // The status field holds text where a bool belongs. It is not converted, and the whole
        // reply is refused.
        QTest::newRow("200 wrong kind") << 200 << QByteArray(R"({"status":"yes"})") << QByteArray("application/json") << false
                                        << qb::kUnknownNetworkError;
    }
    void statuses() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, replied);
        QFETCH(QString, snackbar);
        backend->on("GET", "/api/v1/billing/invoice/inv-1/cancel", ScriptedReply{status, body, contentType});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const auto reply = awaitTask(finance().fetchCancelBillingInvoice("inv-1"));
        QCOMPARE(bool(reply), replied);
        // A decoded 404 counts as a reply even though its status is false. Callers therefore have
        // to look at the status field as well as at whether a reply came.
        if (reply && status == 404) {
            QCOMPARE(reply->status, false);
            QCOMPARE(reply->message, QString("Data not found"));
        }
        QCOMPARE(alerts.size(), snackbar.isEmpty() ? 0 : 1);
        if (!snackbar.isEmpty()) QCOMPARE(alerts[0][1].toString(), snackbar);
        // The upload is silent whatever came.
        backend->on("POST", "/api/v1/billing/invoice/payment/confirmation/inv-1/store", ScriptedReply{status, body, contentType});
        // The upload follows the same rule for replies but adds no alert of its own. In the "200
        // html" row the count is 1 after the cancel call and must still be 1 here.
        const auto upload = awaitTask(finance().fetchAddPaymentConfirmation("a", "1", "2", "2026-03-12", "d", "inv-1", "b-1", {}, "p"));
        QCOMPARE(bool(upload), replied);
        QCOMPARE(alerts.size(), snackbar.isEmpty() ? 0 : 1);
    }

    // Storing a contract differs from the calls in statuses(): when the status is not decoded, the
    // message in the error body is shown to the user. A body without a usable message falls back
    // to the general network error.
    void contractStoreShowsTheServersMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("500 with message") << 500 << QByteArray(R"({"status":false,"message":"Number already used"})")
                                          << "Number already used";
        QTest::newRow("422 with message") << 422 << QByteArray(R"({"message":"The number field is required."})")
                                          << "The number field is required.";
        QTest::newRow("500 html") << 500 << QByteArray("<html>Server Error</html>") << qb::kUnknownNetworkError;
        QTest::newRow("500 without message") << 500 << QByteArray(R"({"status":false})") << qb::kUnknownNetworkError;
        // Here the message is left inside the reply for the caller to handle, so no alert appears.
        QTest::newRow("404 decoded, no snackbar") << 404 << QByteArray(R"({"status":false,"message":"No project"})") << "";
    }
    void contractStoreShowsTheServersMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, snackbar);
        backend->on("POST", "/api/v1/billing/contract/store", ScriptedReply{status, body});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const auto reply = awaitTask(finance().fetchAddBillingContract(BillingContractRequestModel{"p-201", "KTR/1"}));
        // In these rows a reply and an alert exclude each other, so one column gives both
        // expectations: an empty text means a reply and no alert.
        QCOMPARE(bool(reply), snackbar.isEmpty());
        QCOMPARE(alerts.size(), snackbar.isEmpty() ? 0 : 1);
        if (!snackbar.isEmpty()) QCOMPARE(alerts[0][1].toString(), snackbar);
    }

    // The address is copied before the server is deleted, so the calls go to a port where nothing
    // is listening any more.
    void refusedConnectionShowsItOnce() {
        const QString base = backend->baseUrl();
        delete backend;
        // Never started. It is there so that cleanup() has a valid object to delete.
        backend = new FakeBackend(this);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!awaitTask(FinanceService(base).fetchBankAccountList()));
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0][1].toString(), qb::kUnknownNetworkError);
        // The upload fails on the same dead address but stays silent, so the count remains at the
        // 1 left by the bank account call.
        QVERIFY(!awaitTask(FinanceService(base).fetchAddPaymentConfirmation("a", "1", "2", "d", "e", "inv-1", "b", {}, "p")));
        QCOMPARE(alerts.size(), 1);
    }

    // A reply without charset is read as UTF-8.
    void utf8WithoutCharset() {
        // The content type names no charset. The ö takes two bytes in UTF-8, so reading the body
        // as Latin-1 would give two wrong characters and fail the comparison below.
        backend->on("GET", "/api/v1/billing/invoice/inv-2/edit",
                    ScriptedReply{200,
                                  QByteArray::fromStdString(Json{{"status", true},
                                                                 {"data", {{"payments", {{{"account_name", "Sörensen"}}}}}}}
                                                                .dump()),
                                  "application/json"});
        const auto reply = awaitTask(finance().fetchBillingInvoiceDetail("inv-2"));
        QVERIFY(reply && reply->data);
        QCOMPARE(reply->data->payments[0].accountName, QString::fromUtf8("Sörensen"));
    }

    void uploadParts() {
        const QString a = writeFile("receipt one.jpg", "JPEGDATA");
        const QString b = writeFile("bukti.pdf", "%PDF-1.4");
        // Run first without files, to fix the eight form fields and their order before the file
        // parts are added.
        QVERIFY(runFinanceOp(19, finance(), {}));
        auto req = backend->last();
        QCOMPARE(req.method, QString("POST"));
        QCOMPARE(req.path, QString("/api/v1/billing/invoice/payment/confirmation/12%203/store"));
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(req.parts.size(), 8);
        const QStringList names{"date", "provider", "account_name", "account_number", "amount", "status", "desc", "bank_account_id"};
        for (int i = 0; i < 8; ++i) QCOMPARE(req.parts[i].name, names[i]);
        // The sixth part is the status. The caller passes no such value; the service fills in
        // "Open" itself.
        QCOMPARE(req.parts[5].body, QByteArray("Open"));
        QVERIFY(runFinanceOp(19, finance(), {a, b}));
        req = backend->last();
        QCOMPARE(req.parts.size(), 10);
        // Files follow the eight fields, so the first is at index 8, and both go under the same
        // name "images[]". The content type is the general binary one even for a .jpg, and the
        // name sent is the bare file name without its directory.
        QCOMPARE(req.parts[8].name, QString("images[]"));
        QCOMPARE(req.parts[8].fileName, QString("receipt one.jpg"));
        QCOMPARE(req.parts[8].contentType, QString("application/octet-stream"));
        QCOMPARE(req.parts[8].body, QByteArray("JPEGDATA"));
        QCOMPARE(req.parts[9].fileName, QString("bukti.pdf"));
        // A file gone before sending: nothing sent, nothing shown.
        QFile::remove(a);
        // The requests of the two uploads above are dropped, so that an empty list afterwards
        // proves that this call sent nothing.
        backend->clearRequests();
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // The second file still exists, so this shows that one missing file stops the whole upload
        // instead of sending the rest.
        QVERIFY(!runFinanceOp(19, finance(), {a, b}));
        QVERIFY(backend->requests().isEmpty());
        QCOMPARE(alerts.size(), 0);
    }
};

QB_TEST(FinanceServiceTest)

class SystemDataServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* live = nullptr;
    // Its address is the one given to the service, yet the chart request has to go to `live`. This
    // server is there to show that nothing reaches it.
    FakeBackend* base = nullptr;

private slots:
    void init() {
        live = new FakeBackend(this);
        base = new FakeBackend(this);
        // Both must be listening before their addresses are read, since the next line passes on
        // the live one.
        QVERIFY(live->start() && base->start());
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", live->baseUrl().toUtf8());
        // The variable only takes effect through reload(), so it has to be set first and the
        // service called afterwards.
        ConfigEnvironments::reload();
        CacheManager().saveToken("tok-87", "finance@demo.quorbit.test");
    }
    void cleanup() {
        // Unset and reloaded before the servers are deleted, so the configuration does not go on
        // pointing at an address that is gone.
        qunsetenv("QUORBIT_URL_SYSTEM_DATA_LIVE");
        ConfigEnvironments::reload();
        delete live;
        delete base;
        CacheManager().removeAccessToken();
    }

    void harvestMonthOnTheFixedServer() {
        // The second chart point has no dateTime, which shows that a point with missing fields is
        // still decoded and counted.
        live->onJson("GET", "/api/v1/chart/harvest/month",
                     Json{{"success", true},
                          {"data", {{"header", {{"sum_harvest", 30.5}}}, {"chart", {{{"dateTime", "1"}, {"dataKwh", 10}}, {{"dataKwh", 20.5}}}}}}});
        const SystemDataService s(base->baseUrl());
        const auto reply = awaitTask(s.fetchHarvestMonthHttp("A&B #1", "March/2024"));
        QVERIFY(reply && reply->data);
        QCOMPARE(reply->data->chart.size(), 2);
        QCOMPARE(*reply->data->chart[0].dataKwh, 10.0);
        QCOMPARE(*reply->data->header->sumHarvest, 30.5);
        QVERIFY(base->requests().isEmpty());
        const auto req = live->last();
        QCOMPARE(req.path, QString("/api/v1/chart/harvest/month"));
        // "March/2024" is split at the slash and the month put in lower case, giving year=2024 and
        // month=march. In the site name "&" becomes %26, the space "+" and "#" %23.
        QCOMPARE(req.query, QString("year=2024&month=march&site_name=A%26B+%231"));
        QCOMPARE(req.queryValue("site_name"), QString("A&B #1"));
        // init() has saved a token, so the empty header shows that this call leaves it out on
        // purpose, unlike the finance calls.
        QVERIFY(req.header("Authorization").isEmpty());
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
    }

    // The same split as for finance, with 404 decoded and 199 and 405 not, but here no row may
    // raise an alert, not even the ones whose body cannot be read.
    void silentFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("replied");
        QTest::newRow("404 decoded") << 404 << QByteArray(R"({"success":false})") << true;
        QTest::newRow("199") << 199 << QByteArray(R"({"success":false})") << false;
        QTest::newRow("405") << 405 << QByteArray(R"({"success":false})") << false;
        // A number sent as text is not converted, and one such point costs the whole reply.
        QTest::newRow("text value") << 200 << QByteArray(R"({"data":{"chart":[{"dataKwh":"5"}]}})") << false;
        QTest::newRow("no JSON") << 200 << QByteArray("<html>") << false;
    }
    void silentFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, replied);
        live->on("GET", "/api/v1/chart/harvest/month", ScriptedReply{status, body});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QCOMPARE(bool(awaitTask(SystemDataService(base->baseUrl()).fetchHarvestMonthHttp("Villa", "June/2023"))), replied);
        QCOMPARE(alerts.size(), 0);
    }

    // The period has to be month and year joined by a slash. With a space in between it cannot be
    // split, and the call gives up before sending a request.
    void periodWithoutSlashSendsNothing() {
        QVERIFY(!awaitTask(SystemDataService(base->baseUrl()).fetchHarvestMonthHttp("Villa", "March 2024")));
        QVERIFY(live->requests().isEmpty());
    }
};

// The moc include that follows serves both test classes, so it has to come after the second one.
QB_TEST(SystemDataServiceTest)
#include "finance_service_test.moc"
