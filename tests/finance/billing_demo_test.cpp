/*
 * Sends real requests through the finance client to a fake back end loaded with the demo data, and
 * checks that what one call stores is seen by the next. For each test, init builds and starts a
 * new back end and signs in as finance; the stored token decides whose view the replies give.
 * Calls run one after another through awaitTask, so a read after a change sees its result. One
 * test adds a second back end for the energy data.
 */
#include "await_task.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/finance_service.h"
#include "datalayers/service/remote/system_data_service.h"
#include "demo_billing.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "test_registry.h"

#include <QTest>

using namespace finance;

// The demo's billing store driven through the billing client, as the screens will drive it.
class BillingDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* demo = nullptr;

    // Takes the address of the running back end at each call, so it can be used only between init
    // and cleanup.
    FinanceService service() const { return FinanceService(demo->baseUrl()); }
    // The slug is part of the token, as in demo-token-client. Signing in again replaces the stored
    // token, which is how a test changes the account halfway.
    void signIn(const char* slug) { CacheManager().saveToken(QString("demo-token-") + slug, QString(slug) + "@demo.quorbit.test"); }

    // Reads page 1 only. A failed call gives an empty list, and a contract without a number gives
    // an empty string.
    QStringList contractNumbers() {
        QStringList out;
        const auto list = awaitTask(service().fetchBillingContractList(1, "admin", "", "", ""));
        if (list && list->data)
            for (const auto& c : list->data->data) out << c.number.value_or(QString());
        return out;
    }
    // The page size of 500 is meant to bring the invoices in one call. The argument "false" asks
    // for the current ones and "true" for the cancelled ones.
    QStringList invoiceIds(const QString& cancelled) {
        QStringList out;
        const auto list = awaitTask(service().fetchBillingInvoiceList(cancelled, 1, "500", "", "admin", "", "created_at", "desc", ""));
        if (list && list->data)
            for (const auto& i : list->data->data) out << i.id.value_or(QString());
        return out;
    }

private slots:
    // The demo replies are installed before the start, and the sign-in comes last, so that a test
    // begins with everything in place.
    void init() {
        demo = new FakeBackend(this);
        installLoginDemo(*demo);
        installHomeDemo(*demo);
        installBillingDemo(*demo);
        QVERIFY(demo->start());
        signIn("finance");
    }
    // The back end is deleted here and not left to its parent, which would keep one per test alive
    // until the end. The token goes too, so that the next test does not inherit it.
    void cleanup() {
        delete demo;
        CacheManager().removeAccessToken();
    }

    void storedContractIsListed() {
        BillingContractRequestModel model{"p-202", "KTR/DEMO/77", "Active", "05-03-2026", "05-03-2026", "04-03-2027",
                                          1444.7, 5.0, 11.0, "b-2"};
        const auto stored = awaitTask(service().fetchAddBillingContract(model));
        QVERIFY(stored);
        QCOMPARE(stored->message, QString("OK"));
        QVERIFY(contractNumbers().contains("KTR/DEMO/77"));
        // Part of the number is enough to find the contract. The values come back in the list's
        // own form: the day-first date "05-03-2026" as "2026-03-05", the real 1444.7 as the text
        // "1444.70", and the discount 5.0 as the whole number 5.
        const auto list = awaitTask(service().fetchBillingContractList(1, "admin", "DEMO/77", "", ""));
        QCOMPARE(list->data->data.size(), 1);
        QCOMPARE(list->data->data[0].contractDate, QString("2026-03-05"));
        QCOMPARE(list->data->data[0].plnPrice, QString("1444.70"));
        QCOMPARE(list->data->data[0].discount, 5);
    }

    // A last page above 3 with 50 rows a page takes at least 151 invoices, since three full pages
    // hold 150.
    void invoicesRunOverThreePages() {
        const auto page = awaitTask(service().fetchBillingInvoiceList("false", 1, "50", "", "admin", "", "created_at", "desc", ""));
        QVERIFY(page && page->data && page->data->meta);
        QCOMPARE(page->data->data.size(), 50);
        QVERIFY(*page->data->meta->lastPage > 3);
    }

    // The steps build on each other: cancelling takes the invoice out of the current list and into
    // the cancelled one, and deleting then takes it out of there.
    void cancelledInvoiceMovesToTheBin() {
        QVERIFY(invoiceIds("false").contains("inv-1"));
        const auto done = awaitTask(service().fetchCancelBillingInvoice("inv-1"));
        QVERIFY(done && *done->status);
        QVERIFY(!invoiceIds("false").contains("inv-1"));
        QVERIFY(invoiceIds("true").contains("inv-1"));
        QVERIFY(awaitTask(service().fetchDeleteInvoice("inv-1")));
        QVERIFY(!invoiceIds("true").contains("inv-1"));
    }

    // Both confirmations belong to inv-2, with pc-1 first and pc-2 second. The detail is fetched
    // again after each change, so the status checked is the stored one and not that of the reply.
    void confirmedConfirmationChangesItsStatus() {
        const auto confirmed = awaitTask(service().fetchPaymentConfirmationConfim("pc-1", "inv-2"));
        QVERIFY(confirmed && *confirmed->status);
        const auto detail = awaitTask(service().fetchBillingInvoiceDetail("inv-2"));
        QVERIFY(detail && detail->data);
        QCOMPARE(detail->data->paymentConfirmations[0].status, QString("Confirm"));
        QVERIFY(awaitTask(service().fetchPaymentConfirmationFail("pc-2", "inv-2")));
        QCOMPARE(awaitTask(service().fetchBillingInvoiceDetail("inv-2"))->data->paymentConfirmations[1].status, QString("Fail"));
    }

    // The lists are checked for rows first, because the loops would pass on an empty list. A
    // refused cancel still brings a reply, with status false, while the detail of the contract c-2
    // comes without data.
    void clientSeesOnlyItsRows() {
        signIn("client");
        const auto contracts = awaitTask(service().fetchBillingContractList(1, "admin", "", "", ""));
        QVERIFY(contracts && contracts->data && !contracts->data->data.isEmpty());
        for (const auto& c : contracts->data->data) QCOMPARE(c.projectId, QString("p-201"));
        const auto invoices = awaitTask(service().fetchBillingInvoiceList("false", 1, "500", "", "admin", "", "", "", ""));
        QVERIFY(invoices && invoices->data && !invoices->data->data.isEmpty());
        for (const auto& i : invoices->data->data) QCOMPARE(i.projectId, QString("p-201"));
        const auto refused = awaitTask(service().fetchCancelBillingInvoice("inv-1"));
        QVERIFY(refused);
        QCOMPARE(refused->status, false);
        QVERIFY(!awaitTask(service().fetchBillingContractDetail("c-2"))->data);
    }

    // The contract c-6 is still within its 72 hours and takes the item; c-1 is past them, and its
    // reply has status false. The count of 2 at the end includes the item just added.
    void itemsChangeOnlyInTheFirst72Hours() {
        const auto fresh = awaitTask(service().fetchAddContractItem("c-6", HarvestItemRequestModel{"bi-1", "Harvest"}));
        QCOMPARE(fresh->message, QString("OK"));
        const auto old = awaitTask(service().fetchAddContractItem("c-1", HarvestItemRequestModel{"bi-1", "Harvest"}));
        QCOMPARE(old->status, false);
        QCOMPARE(awaitTask(service().fetchBillingContractDetail("c-6"))->data->items.size(), 2);
    }

    // The print call answers with the address of a file on the back end, not with the file itself,
    // so a second request fetches the bytes.
    void printAnswersAServedPdf() {
        const auto print = awaitTask(service().fetchPrintInvoice("inv-2"));
        QVERIFY(print && print->data);
        QVERIFY(print->data->startsWith(demo->baseUrl() + "storage/billing/"));
        // The token is removed first, so the download shows that the file is served without a
        // sign-in. The prefix is empty because the address is already complete.
        CacheManager().removeAccessToken();
        const auto bytes = awaitTask(qb::CallFrame::transfer(qb::CallFrame(*print->data, {.prefix = QString()}), qb::Request::get("")));
        QVERIFY(bytes && bytes->status == 200);
        QVERIFY(bytes->body.startsWith("%PDF"));
    }

    // Every demo site has its month on the fixed energy-data server; another site has none.
    void everyDemoSiteHasItsMonthHarvest() {
        // A second back end takes the place of the energy server. The variable is set after it has
        // started, when its address is known, and reload makes the configuration read it before
        // the service is used.
        FakeBackend live;
        installHarvestChartDemo(live);
        QVERIFY(live.start());
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", live.baseUrl().toUtf8());
        ConfigEnvironments::reload();
        const SystemDataService energy(demo->baseUrl());
        // Without this check an empty list of sites would let the loop pass with nothing tested.
        QVERIFY(!demoEnergySites().isEmpty());
        for (const QString& site : demoEnergySites()) {
            // February 2024 falls in a leap year, so the chart must have 29 days.
            const auto month = awaitTask(energy.fetchHarvestMonthHttp(site, "February/2024"));
            QVERIFY(month && month->success == true && month->data);
            QCOMPARE(month->data->chart.size(), 29);
            QVERIFY(*month->data->chart[0].dataKwh > 0);
        }
        // An unknown site gets a proper reply with success false, not a failed call.
        const auto unknown = awaitTask(energy.fetchHarvestMonthHttp("No Such Site", "February/2024"));
        QVERIFY(unknown && unknown->success == false);
        // The variable is taken back and the configuration read again, because the second back end
        // ends with this function and later tests must not be sent to it.
        qunsetenv("QUORBIT_URL_SYSTEM_DATA_LIVE");
        ConfigEnvironments::reload();
    }
};

QB_TEST(BillingDemoTest)
#include "billing_demo_test.moc"
