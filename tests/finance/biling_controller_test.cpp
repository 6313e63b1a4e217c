/*
 * Drives the billing controller and its screen against a scripted back end, then checks the
 * requests sent, the state filled and the page on top. Tests run on the rig started in init(),
 * script their replies, open the billing screen and call the controller. Loads are asynchronous,
 * so results are compared only after a wait for a condition or for the controller to go idle. A
 * reply has to be scripted, or held, before the call that asks for it. The navigator, the
 * registry, the alerts and the desktop are reached through shared instances, so whatever a test
 * swaps there must be put back.
 */
#include "patience.h"
#include "biling_fixture.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/organism/biling/organism_biling.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "platform/desktop.h"
#include "settle.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using qb::Json;
using namespace bilingfixture;

namespace {

const QString kBilingContractEdit = QStringLiteral("/api/v1/billing/contract/%1/edit");
const QString kBilingInvoiceEdit = QStringLiteral("/api/v1/billing/invoice/%1/edit");
const QString kBilingUpload = QStringLiteral("/api/v1/billing/invoice/payment/confirmation/%1/store");

// The snackbars shown while it lives, in order.
struct BilingSnacks : QObject {
    // One entry per message shown, repeats included, so comparing the whole list also catches an
    // extra snackbar.
    QList<QString> texts;
    BilingSnacks() {
        AlertVeltaro::install();
        AlertVeltaro::instance().setTimings(1, 1);
        // With this object as the context, the connection ends when it is destroyed, so a later
        // snackbar cannot write to a dead list.
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) texts << s->message;
        });
    }
    // The timings belong to the shared instance and would otherwise stay at 1 and 1 for later
    // tests. Fixed values go back, not the ones found on entry.
    ~BilingSnacks() override { AlertVeltaro::instance().setTimings(3000, 1000); }
};

// Answers a file pick at once with the preset list and notes the extensions asked for, so no
// dialog needs a user.
struct BilingFakeDesktop : qb::Desktop {
    QStringList picked;
    QStringList asked;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& extensions, bool) override {
        asked = extensions;
        return picked;
    }
};

}  // namespace

// The billing controller over the fake back end: start-up, the role rule, the contract row tap
// with contract mode, the invoice load with its kWh line, and the upload.
class BilingControllerTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Belongs to the rig and is set again after each start, so it is valid only between init() and
    // cleanup().
    FakeBackend* backend = nullptr;

private slots:
    void initTestCase() { installBilingRoutes(); }
    // Qt Test runs this before each test function and each data row, so rows do not share recorded
    // requests. If the check fails, the test body is not run.
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    void startUpAsksBothListsAtOnce() {
        signInAs(QStringLiteral("Client"));
        // The holds have to be in place before the page opens, or the replies could land before
        // the loading flags are checked.
        backend->hold("GET", kContractIndex);
        backend->hold("GET", kInvoiceIndex);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/biling");
        auto* c = qb::Registry::instance().find<BilingController>();
        QVERIFY(c);
        // A controller that waited for one list before asking for the other would time out here,
        // since both replies are held.
        QVERIFY(qbtest::waitFor([this] {
            return backend->requestsTo(kContractIndex).size() == 1 && backend->requestsTo(kInvoiceIndex).size() == 1;
        }));
        // Both are out before either answers.
        QVERIFY(c->state().isLoadingContract());
        QVERIFY(c->state().isLoadingInvoice());
        QVERIFY(bilingScreen()->appBar()->isLoading());
        // The back step and Escape leave nothing while a list loads.
        nav.back();
        nav.escape();
        QVERIFY(bilingScreen());
        const RecordedRequest r = backend->requestsTo(kInvoiceIndex).first();
        // The plain list: first page, 50 rows, newest first, no contract or status filter.
        // Contract mode asks for 120 rows instead.
        const QList<QPair<QString, QString>> expected{{"q_contract", ""},          {"q_role", "client"},
                                                      {"page", "1"},               {"q_paging", "50"},
                                                      {"q_order_by_type", "desc"}, {"q_order_by", "created_at"},
                                                      {"q_status", ""},            {"q_cancelled", "false"}};
        for (const auto& [key, value] : expected) QCOMPARE(r.queryValue(key), value);
        backend->releaseAll();
        QVERIFY(bilingIdle(c));
        QVERIFY(!bilingScreen()->appBar()->isLoading());
        QVERIFY(!c->state().invoiceList.isEmpty());
        QVERIFY(!c->state().contractList.isEmpty());
        // No value yet, which differs from an empty list: the upload sends nothing in this state.
        QCOMPARE(c->state().imageFileMulti(), std::optional<QStringList>());
    }

    void roleRule_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("filter");
        QTest::newRow("Administrator") << "Administrator" << "admin";
        // Together with the plain "Sales" row below, this shows that the word "Sales" alone does
        // not give the admin filter.
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << "admin";
        QTest::newRow("Finance") << "Finance" << "admin";
        QTest::newRow("Engineer Veltaro") << "Engineer Veltaro" << "admin";
        QTest::newRow("Sales") << "Sales" << "client";
        QTest::newRow("Client") << "Client" << "client";
        QTest::newRow("none stored") << "" << "client";
    }
    void roleRule() {
        QFETCH(QString, role);
        QFETCH(QString, filter);
        BilingController* c = openBiling(role);
        QVERIFY(c);
        // With no role stored the state reads as the text "null", not as an empty string, and the
        // filter still falls to client.
        QCOMPARE(c->state().roles(), role.isEmpty() ? QString("null") : role);
        QCOMPARE(backend->requestsTo(kInvoiceIndex).first().queryValue("q_role"), filter);
        QCOMPARE(backend->requestsTo(kInvoiceIndex).first().queryValue("q_cancelled"), QString("false"));
        QCOMPARE(backend->requestsTo(kContractIndex).first().queryValue("q_role"), filter);
    }

    void contractRowTapRunsContractMode() {
        rig.contracts = {rig.contracts.at(0)};
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        // Page 2 and the search text give contract mode something to override: its load must send
        // page 1 and an empty q_project_no.
        c->fetchBilingWithPagination(2);
        s.invoiceSearch.current()->setText(QStringLiteral("Ubud"));
        QVERIFY(bilingIdle(c));
        const QString id = s.contractList.at(0).id.value_or(QString());
        const QString number = QStringLiteral("KTR/RENT/2026/001");
        backend->onJson("GET", kBilingContractEdit.arg(id), sample::contractDetailReply());
        // The answer depends on q_contract, so the rows in the state also show which filter was
        // sent. Other loads still get the ordinary list.
        backend->onHandler("GET", kInvoiceIndex, [number](const RecordedRequest& r) {
            if (r.queryValue("q_contract") == number) return ScriptedReply::json(invoicePageOf(contractInvoiceRows(number)));
            return ScriptedReply::json(sample::invoiceListReply());
        });
        // Counted before the tap, so that before + 1 proves a single invoice load, with no extra
        // reload of the plain list.
        const qsizetype before = backend->requestsTo(kInvoiceIndex).size();
        c->openBillingContract(0);
        // The mode is on as soon as the call returns, while the page is waited for.
        QVERIFY(s.contractInvoiceMode());
        QVERIFY(qbtest::waitFor([] { return qb::Navigator::instance().currentWidget()->objectName() == u"BilingDetailContract"; }));
        QCOMPARE(s.contractNo(), number);
        const auto loads = backend->requestsTo(kInvoiceIndex);
        QCOMPARE(loads.size(), before + 1);
        const RecordedRequest& r = loads.last();
        QCOMPARE(r.queryValue("q_contract"), number);
        QCOMPARE(r.queryValue("q_paging"), QString("120"));
        QCOMPARE(r.queryValue("q_status"), QString(""));
        QCOMPARE(r.queryValue("page"), QString("1"));
        QCOMPARE(r.queryValue("q_project_no"), QString(""));
        // Newest first, two "RENT" numbers (the lower-case one does not count).
        QCOMPARE(s.rentInvoiceCount(), 2);
        QCOMPARE(s.contractInvoices.at(0).id, std::optional<QString>("ci-2"));
        // This contract has a project, so its harvest is asked for once;
        // contractWithoutSiteHasNoHarvest covers the other case.
        QCOMPARE(backend->requestsTo(kHarvestMonth).size(), qsizetype(1));
        QCOMPARE(s.harvest(), 30.5);
        QVERIFY(!s.isLoadingDetail());

        // Leaving the page is what ends contract mode; the test makes no controller call for it.
        // The contract number must be cleared too, or the next plain load would still be filtered.
        qb::Navigator::instance().pop();
        QVERIFY(qbtest::waitFor([&s] { return !s.contractInvoiceMode(); }));
        QVERIFY(s.contractNo().isEmpty());
        c->fetchBillingInvoiceList();
        QVERIFY(bilingIdle(c));
        const RecordedRequest after = backend->requestsTo(kInvoiceIndex).last();
        QCOMPARE(after.queryValue("q_contract"), QString(""));
        QCOMPARE(after.queryValue("q_paging"), QString("50"));
        // The page chosen before the tap is back, so the page 1 sent in contract mode did not
        // overwrite it.
        QCOMPARE(after.queryValue("page"), QString("2"));
        QCOMPARE(s.rentInvoiceCount(), 0);
    }

    void contractWithoutSiteHasNoHarvest() {
        // Has to happen before the screen opens, because the contract list is loaded then.
        rig.contracts[0].erase("project");
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        // Leftovers as if from an earlier contract. Without them the zero checks below could pass
        // on values that nothing had reset.
        s.harvest.set(s.contractTicket(), 12.0);
        s.maxHeight.set(s.contractTicket(), 3.0);
        c->openBillingContract(0);
        QVERIFY(qbtest::waitFor([] { return qb::Navigator::instance().currentWidget()->objectName() == u"BilingDetailContract"; }));
        QCOMPARE(s.harvest(), 0.0);
        QCOMPARE(s.maxHeight(), 0.0);
        QVERIFY(s.chartHarvestKwh.isEmpty());
        QVERIFY(backend->requestsTo(kHarvestMonth).isEmpty());
    }

    void failedContractLoadPushesAnEmptyPage() {
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        const QString first = s.contractList.at(0).id.value_or(QString());
        // The first contract loads properly so that its detail is in the state; the failed second
        // load must not leave it showing.
        backend->onJson("GET", kBilingContractEdit.arg(first), sample::contractDetailReply());
        c->openBillingContract(0);
        QVERIFY(qbtest::waitFor([] { return qb::Navigator::instance().currentWidget()->objectName() == u"BilingDetailContract"; }));
        QVERIFY(s.contractDetail().number.has_value());
        // Both contract pages share one object name, so the first has to be gone before the second
        // tap, or the next wait would match the old page.
        qb::Navigator::instance().pop();
        QVERIFY(qbtest::waitFor([&s] { return !s.contractInvoiceMode(); }));
        const QString second = s.contractList.at(1).id.value_or(QString());
        backend->onJson("GET", kBilingContractEdit.arg(second), Json{{"status", false}, {"message", "Data not found"}}, 404);
        c->openBillingContract(1);
        QVERIFY(qbtest::waitFor([] { return qb::Navigator::instance().currentWidget()->objectName() == u"BilingDetailContract"; }));
        QVERIFY(!s.contractDetail().number.has_value());
        QVERIFY(s.harvestItems.isEmpty());
        QVERIFY(s.contractInvoices.isEmpty());
        // The flag must drop on a failed load as well, or the page would stay in its loading
        // state.
        QVERIFY(!s.isLoadingDetail());
    }

    void kwhLine_data() {
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("two kWh lines, the last wins") << QStringList{"kWh", "Pcs", "kWh"} << QStringList{"10", "3", "12.5"}
                                                      << true << "12,50";
        // The unit match is case-sensitive: "kwh" with 7 is ignored, so the flag is false and the
        // quantity zero.
        QTest::newRow("none: another invoice's quantity is gone") << QStringList{"Pcs", "kwh"} << QStringList{"4", "7"}
                                                                 << false << "0,00";
    }
    void kwhLine() {
        QFETCH(QStringList, units);
        QFETCH(QStringList, quantities);
        QFETCH(bool, has);
        QFETCH(QString, quantity);
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        // Stale values from another invoice. The row without a kWh line passes only if the load
        // resets both.
        s.kwhQuantity.set(s.invoiceTicket(), *qb::Quantity::parse(u"99"));
        s.hasKwhItem.set(s.invoiceTicket(), true);
        Json items = Json::array();
        for (int i = 0; i < units.size(); ++i)
            items.push_back({{"id", "l-" + std::to_string(i)}, {"unit", units[i].toStdString()},
                             {"qty", quantities[i].toStdString()}, {"billing_item_name", "Line"}});
        Json data{{"id", "inv-9"}, {"number", "INV/9"}, {"items", items},
                  {"banks", Json::array({{{"id", "b-1"}, {"provider", "BCA"}}})}};
        backend->onJson("GET", kBilingInvoiceEdit.arg("inv-9"), sample::billingOk(data));
        s.invoiceId = QStringLiteral("inv-9");
        c->fetchShowBillingInvoice();
        // Checked before anything waits: the call itself raises the flag and leaves no older
        // invoice number to show while loading.
        QVERIFY(s.isLoadingDetail());
        QVERIFY(!s.invoiceDetail().number.has_value());
        QVERIFY(bilingIdle(c));
        QCOMPARE(s.invoiceDetail().number, std::optional<QString>("INV/9"));
        QCOMPARE(s.bankList.size(), qsizetype(1));
        QCOMPARE(s.hasKwhItem(), has);
        QCOMPARE(s.kwhQuantity().text(2), quantity);
    }

    void invoiceCardWaitsForItsInvoice_data() {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("page");
        QTest::newRow("Go to details") << false << "BilingStatement";
        QTest::newRow("Payment Confirmation") << true << "BilingPayment";
    }
    void invoiceCardWaitsForItsInvoice() {
        QFETCH(bool, payment);
        QFETCH(QString, page);
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        // The second row, so an id always taken from the first one would fail.
        const QString id = s.invoiceList.at(1).id.value_or(QString());
        backend->onJson("GET", kBilingInvoiceEdit.arg(id), sample::invoiceDetailReply());
        // The reply is scripted but kept back, which leaves time to look at the screen between tap
        // and answer.
        backend->hold("GET", kBilingInvoiceEdit.arg(id));
        if (payment) c->openInvoicePayment(1);
        else c->openInvoiceStatement(1);
        QVERIFY(qbtest::waitFor([this, &id] { return backend->requestsTo(kBilingInvoiceEdit.arg(id)).size() == 1; }));
        QCOMPARE(s.invoiceId(), id);
        QVERIFY(s.isLoadingDetail());
        // The billing screen stays on top with the waiting widget in its body; the target page
        // comes only after the reply.
        QVERIFY(bilingScreen());
        QVERIFY(bilingScreen()->body()->findChild<LoadingWaitingDetail*>());
        backend->releaseAll();
        QVERIFY(qbtest::waitFor([&page] { return qb::Navigator::instance().currentWidget()->objectName() == page; }));
        QVERIFY(!s.isLoadingDetail());
    }

    void uploadSendsTheFormAndReloads() {
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        backend->onJson("GET", kBilingInvoiceEdit.arg("inv-1"), sample::invoiceDetailReply());
        backend->onJson("POST", kBilingUpload.arg("inv-1"), Json{{"status", true}, {"message", "Uploaded"}});
        QTemporaryDir folder;
        // A real file on disk, since its bytes must come back as the body of the images[] part. It
        // is closed before the upload so that they are written out.
        const QString proof = folder.filePath(QStringLiteral("proof.png"));
        QFile f(proof);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("png");
        f.close();
        s.invoiceId = QStringLiteral("inv-1");
        // Turns the image list from no value into an empty one. It comes before the pick and the
        // fields because it empties the form.
        c->cleanConfirmationPayment();
        BilingFakeDesktop desktop;
        desktop.picked = {proof};
        // The fake is a local object, so the shared pointer is reset right after the pick and
        // cannot outlive it.
        qb::Desktop::setInstance(&desktop);
        c->pickImagMultiple();
        qb::Desktop::setInstance(nullptr);
        // Pins the number of extensions offered, so a change to the accepted types has to be made
        // here too.
        QCOMPARE(desktop.asked.size(), qsizetype(23));
        QCOMPARE(s.imageFileMulti(), std::optional<QStringList>(QStringList{proof}));
        // The dots only group thousands: "1.500.000" must go out as "1500000".
        s.paymentAmountField.current()->setText(QStringLiteral("1.500.000"));
        s.accountNumberField.current()->setText(QStringLiteral("1029384839"));
        s.bankAccountId = QStringLiteral("b-1");
        BilingSnacks alerts;
        // Taken before the upload, so that loads + 1 shows the invoice was fetched again exactly
        // once afterwards.
        const qsizetype loads = backend->requestsTo(kBilingInvoiceEdit.arg("inv-1")).size();
        c->fetchAddPaymentConfirmation();
        QVERIFY(qbtest::waitFor([this, loads] { return backend->requestsTo(kBilingInvoiceEdit.arg("inv-1")).size() == loads + 1; }));
        const RecordedRequest up = backend->requestsTo(kBilingUpload.arg("inv-1")).first();
        auto partText = [&up](const char* name) {
            for (const auto& p : up.parts)
                if (p.name == QLatin1String(name)) return QString::fromUtf8(p.body);
            return QString("<none>");
        };
        QCOMPARE(partText("amount"), QString("1500000"));
        // The test never sets a status; the controller adds it.
        QCOMPARE(partText("status"), QString("Open"));
        QCOMPARE(partText("bank_account_id"), QString("b-1"));
        QCOMPARE(partText("account_number"), QString("1029384839"));
        QCOMPARE(partText("images[]"), QString("png"));
        // The text is the controller's own, not the "Uploaded" of the reply.
        QTRY_COMPARE(alerts.texts, QList<QString>{"Your payment confirmation has been uploaded"});
        // Success empties the form to an empty list, not to no value, so another upload can
        // follow.
        QCOMPARE(s.imageFileMulti(), std::optional<QStringList>(QStringList{}));
        QVERIFY(bilingIdle(c));

        backend->onJson("POST", kBilingUpload.arg("inv-1"), Json{{"status", false}, {"message", "No"}});
        // The successful upload emptied the images, so the proof is put back for the refused one.
        // A refusal must keep it, so the user can try again without picking anew.
        s.imageFileMulti = std::optional<QStringList>(QStringList{proof});
        alerts.texts.clear();
        c->fetchAddPaymentConfirmation();
        QTRY_COMPARE(alerts.texts, QList<QString>{"Unable to payment confirmation and try again"});
        QCOMPARE(s.imageFileMulti(), std::optional<QStringList>(QStringList{proof}));
    }

    // Neither cleanConfirmationPayment() nor a pick has run, so the image list still has no value
    // and the upload stops without a request or a snackbar.
    void uploadOfAFormNeverEmptiedSendsNothing() {
        BilingController* c = openBiling();
        QVERIFY(c);
        c->state().invoiceId = QStringLiteral("inv-1");
        BilingSnacks alerts;
        c->fetchAddPaymentConfirmation();
        // An absent request cannot be waited for, so pending work is given time to finish before
        // the checks.
        QVERIFY(qbtest::settle());
        QVERIFY(backend->requestsTo(kBilingUpload.arg("inv-1")).isEmpty());
        QVERIFY(alerts.texts.isEmpty());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QB_TEST(BilingControllerTest)

#include "biling_controller_test.moc"
