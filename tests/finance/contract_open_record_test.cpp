/*
 * Opens contract A, leaves it and opens contract B on two screens, checking that nothing of A is
 * left in B's state. A fake backend answers the requests; hold keeps chosen replies back so that
 * the state between them can be looked at, and release lets one go. The finance screen waits for
 * the harvest chart, then shows its page and loads record and statement. The billing screen loads
 * record, statement and chart in that order before its page shows.
 */
#include "biling_fixture.h"

#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "settle.h"
#include "test_registry.h"

using qb::Json;
using namespace bilingfixture;

namespace {

const QString kSiteA = QStringLiteral("Site A");
const QString kSiteB = QStringLiteral("Site B");
// serveTwoContracts does not write these numbers into the contracts, so they must equal the
// numbers the first two contracts of the rig carry. A statement request with another number gets
// the general sample list.
const QString kNumberA = QStringLiteral("KTR/RENT/2026/001");
const QString kNumberB = QStringLiteral("KTR/RENT/2024/014");

// Two invoices of contract A ("RENT" both) and one of B, ids telling whose they are.
QList<Json> statementOf(const QString& number) {
    QList<Json> rows;
    const bool a = number == kNumberA;
    // A gets inv-a-1 and inv-a-2, dated 2026-01-05 and 2026-02-05; B gets inv-b-1 alone. The
    // counter also forms the month, so it has to stay a single digit.
    for (int i = 1; i <= (a ? 2 : 1); ++i)
        rows << Json{{"id", (a ? "inv-a-" : "inv-b-") + std::to_string(i)},
                     {"number", (a ? "INV/RENT/A/" : "INV/RENT/B/") + std::to_string(i)},
                     {"date", "2026-0" + std::to_string(i) + "-05"},
                     {"status", "Unpaid"}};
    return rows;
}

// The sample at index gives the body; the id is overwritten so that contractDetail().id tells
// whose record was loaded.
Json contractDetailOf(int index, const QString& id) {
    Json c = sample::contractDetail(sample::billingContracts().at(index));
    c["id"] = id.toStdString();
    return sample::billingOk(c);
}

// A and B share one path, so only the query value tells their requests apart.
bool isHarvestOf(const RecordedRequest& r, const QString& site) {
    return r.path == kHarvestMonth && r.queryValue("site_name") == site;
}
bool isStatementOf(const RecordedRequest& r, const QString& number) {
    return r.path == kInvoiceIndex && r.queryValue("q_contract") == number;
}

// How B's statement and chart answer after A was open: held until released, refused, failed; or
// A's statement comes late, after B's load failed.
enum class After { Held, Refused, Failed, ALate };

void outcomeRows() {
    QTest::addColumn<int>("after");
    QTest::newRow("B's statement and chart held") << int(After::Held);
    QTest::newRow("B's statement and chart refused") << int(After::Refused);
    QTest::newRow("B's statement and chart failed") << int(After::Failed);
    QTest::newRow("A's statement late, B's load refused") << int(After::ALate);
}

// Contracts A ("k-1", site A) and B ("k-2", site B); their records, statements and charts.
void serveTwoContracts(Rig& rig, const QString& editPath) {
    // Both are copies, changed and then put back as the only contracts, which makes row 0 A and
    // row 1 B for openBillingContract. The project name set here is the site_name by which the
    // chart requests are matched.
    Json a = rig.contracts.at(0);
    Json b = rig.contracts.at(1);
    a["project"]["project_name"] = kSiteA.toStdString();
    b["project"]["project_name"] = kSiteB.toStdString();
    rig.contracts = {a, b};
    rig.backend->onJson("GET", editPath.arg("k-1"), contractDetailOf(0, "k-1"));
    rig.backend->onJson("GET", editPath.arg("k-2"), contractDetailOf(1, "k-2"));
    rig.backend->onHandler("GET", kInvoiceIndex, [](const RecordedRequest& r) {
        const QString number = r.queryValue("q_contract");
        if (number == kNumberA || number == kNumberB) return ScriptedReply::json(invoicePageOf(statementOf(number)));
        return ScriptedReply::json(sample::invoiceListReply());
    });
    rig.backend->onHandler("GET", kHarvestMonth, [](const RecordedRequest& r) {
        // The totals 30 for A and 5 for B are what harvest() must show, so a value left over from
        // A is recognised at once.
        if (r.queryValue("site_name") == kSiteA) return ScriptedReply::json(harvestMonth({10, 20}, 30));
        return ScriptedReply::json(harvestMonth({5}, 5));
    });
}

// B's answers for `after`, scripted once A's page has closed.
void scriptB(Rig& rig, After after, const QString& editPath) {
    FakeBackend* backend = rig.backend;
    // No new answers are needed: the good ones from serveTwoContracts stay in place and are only
    // held back.
    if (after == After::Held) {
        backend->hold([](const RecordedRequest& r) { return isHarvestOf(r, kSiteB) || isStatementOf(r, kNumberB); });
        return;
    }
    // ALate counts as refused as well, and further down B's record is refused too. Refused is a
    // reply whose success or status is false; Failed is an error 500.
    const bool refused = after != After::Failed;
    backend->onHandler("GET", kHarvestMonth, [refused](const RecordedRequest&) {
        return refused ? ScriptedReply::json(Json{{"success", false}, {"data", nullptr}})
                       : ScriptedReply::json(Json{{"message", "down"}}, 500);
    });
    backend->onHandler("GET", kInvoiceIndex, [refused](const RecordedRequest&) {
        return refused ? ScriptedReply::json(Json{{"status", false}, {"message", "No"}})
                       : ScriptedReply::json(Json{{"message", "down"}}, 500);
    });
    if (after == After::ALate) backend->onJson("GET", editPath.arg("k-2"), Json{{"status", false}, {"message", "No"}});
}

// A template, so that it takes the contractInvoices of either screen's state. A row without an id
// counts as not being A's.
template <class Invoices>
bool holdsNoInvoiceOfA(const Invoices& invoices) {
    for (const auto& row : invoices())
        if (row.id.value_or(QString()).startsWith(u"inv-a-")) return false;
    return true;
}

// The position is what release expects; -1 means that no held request matches.
qsizetype heldIndex(FakeBackend* backend, const std::function<bool(const RecordedRequest&)>& which) {
    for (qsizetype i = 0; i < backend->heldCount(); ++i)
        if (which(backend->heldRequest(i))) return i;
    return -1;
}

// Empty when no page is up, so a test can poll it while a page is still on its way.
QString currentPage() {
    QWidget* w = qb::Navigator::instance().currentWidget();
    return w ? w->objectName() : QString();
}

}  // namespace

// Contract A's page, then B's: B's page shows nothing of A while its own replies are held, after
// they are refused or fail, and when A's reply comes late; a statement row opens only B's invoice.
class FinanceContractOpenRecordTest : public QObject {
    Q_OBJECT
    Rig rig;
    const QString kEdit = QStringLiteral("/api/v1/billing/contract/%1/edit");

private slots:
    void initTestCase() { installRoutes(); }
    // Qt Test runs init and cleanup around each data row, so every row gets its rig started anew.
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void contractAThenB_data() { outcomeRows(); }
    void contractAThenB() {
        QFETCH(int, after);
        const After how = After(after);
        serveTwoContracts(rig, kEdit);
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-b-1/edit", sample::invoiceDetailReply());
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        FinanceContractDetailState& d = c->contract();
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();

        // Must be set before the opening, or A's statement would be answered at once.
        if (how == After::ALate) rig.backend->hold([](const RecordedRequest& r) { return isStatementOf(r, kNumberA); });
        c->openBillingContract(0);
        QTRY_COMPARE(currentPage(), QString("ContractDetailView"));
        // The page opens although the statement is held, so this case waits for the held request
        // and the others for A's two rows.
        if (how == After::ALate) QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        else QTRY_COMPARE(d.contractInvoices.size(), qsizetype(2));
        QTRY_VERIFY(!d.isLoadingDetail());
        // Proves that A's chart had landed, so the 0.0 expected after opening B is a reset and not
        // a value that was never set.
        QCOMPARE(d.harvest(), 30.0);
        nav.pop();
        // A's page has to be fully gone and its contract mode ended before B is opened.
        QTRY_COMPARE(nav.depth(), depth);
        QTRY_VERIFY(!d.contractInvoiceMode());
        // New requests pass from here on, but A's statement stays held until it is released below.
        rig.backend->stopHolding();

        scriptB(rig, how, kEdit);
        // The checks that follow run without going back to the event loop, so the call itself has
        // to clear the state.
        c->openBillingContract(1);
        // Opened from nothing, before any reply of B.
        QVERIFY(d.contractInvoices.isEmpty());
        QCOMPARE(d.rentInvoiceCount(), 0);
        QCOMPARE(d.harvest(), 0.0);
        QCOMPARE(d.maxHeight(), 0.0);
        QVERIFY(d.chartHarvestKwh.isEmpty());
        QVERIFY(!d.contractDetail().id);

        if (how == After::Held) {
            // The one held request is B's chart; the statement is not asked for until the chart
            // has come.
            QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
            rig.backend->release(heldIndex(rig.backend, [](const RecordedRequest& r) { return isHarvestOf(r, kSiteB); }));
            QTRY_COMPARE(currentPage(), QString("ContractDetailView"));
            // Now the statement is the held one. B's record and chart are in, and the list must be
            // empty meanwhile, not filled with A's rows.
            QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
            QCOMPARE(d.contractDetail().id, std::optional<QString>("k-2"));
            QVERIFY(d.contractInvoices.isEmpty());
            QCOMPARE(d.rentInvoiceCount(), 0);
            QCOMPARE(d.harvest(), 5.0);
            rig.backend->release(0);
            QTRY_COMPARE(d.contractInvoices.size(), qsizetype(1));
            QCOMPARE(d.rentInvoiceCount(), 1);
        } else {
            QTRY_COMPARE(currentPage(), QString("ContractDetailView"));
            QTRY_VERIFY(!d.isLoadingDetail());
            if (how == After::ALate) {
                // A's load is still running although its page was closed long ago.
                QVERIFY(c->lists().isLoadingInvoice());
                rig.backend->release(0);
                // A's statement is the list's latest load: its end is seen, its rows are not.
                QTRY_VERIFY(!c->lists().isLoadingInvoice());
                QVERIFY(!d.contractDetail().id);
            } else {
                // Only the chart and the statement were refused or failed, so B's record still
                // loads.
                QVERIFY(Rig::idle(c));
                QCOMPARE(d.contractDetail().id, std::optional<QString>("k-2"));
            }
            QVERIFY(d.contractInvoices.isEmpty());
            QCOMPARE(d.rentInvoiceCount(), 0);
            QCOMPARE(d.harvest(), 0.0);
            QVERIFY(d.chartHarvestKwh.isEmpty());
        }
        QVERIFY(holdsNoInvoiceOfA(d.contractInvoices));

        // A statement row opens B's invoice, or nothing when B has none.
        const int pageDepth = nav.depth();
        c->openContractInvoice(0);
        if (how == After::Held) {
            QTRY_COMPARE(currentPage(), QString("InvoicesDetailView"));
            // The page's argument and the payment state must name the same invoice.
            QCOMPARE(nav.arguments().value("billingId").toString(), QString("inv-b-1"));
            QCOMPARE(c->payment().invoiceId(), QString("inv-b-1"));
        } else {
            QCOMPARE(nav.depth(), pageDepth);
            QCOMPARE(currentPage(), QString("ContractDetailView"));
        }
    }
    // The screen left while a tapped row's chart is on its way: no page opens and nothing lands.
    void controllerGone() {
        serveTwoContracts(rig, kEdit);
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        // Turns null when the controller is destroyed, so the test can wait for that before it
        // lets the chart go.
        QPointer<FinanceController> p(c);
        rig.backend->hold([](const RecordedRequest& r) { return isHarvestOf(r, kSiteA); });
        c->openBillingContract(0);
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        QTRY_VERIFY(!p);
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(nav.depth(), 1);
        // The record is asked for after the chart, so the lack of a request for it shows that the
        // opening stopped there.
        QVERIFY(rig.backend->requestsTo(kEdit.arg("k-1")).isEmpty());
    }
};

// The billing screen's twin: the same openings on "/biling".
class BilingContractOpenRecordTest : public QObject {
    Q_OBJECT
    Rig rig;
    const QString kEdit = QStringLiteral("/api/v1/billing/contract/%1/edit");

private slots:
    void initTestCase() { installBilingRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void contractAThenB_data() { outcomeRows(); }
    void contractAThenB() {
        QFETCH(int, after);
        const After how = After(after);
        serveTwoContracts(rig, kEdit);
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-b-1/edit", sample::invoiceDetailReply());
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();

        if (how == After::ALate) rig.backend->hold([](const RecordedRequest& r) { return isStatementOf(r, kNumberA); });
        c->openBillingContract(0);
        if (how == After::ALate) {
            // The page waits for the statement; leaving A for B is the next opening.
            QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        } else {
            QTRY_COMPARE(currentPage(), QString("BilingDetailContract"));
            // The page shows only after all loads have ended, so rows and chart can be compared
            // without waiting.
            QCOMPARE(s.contractInvoices.size(), qsizetype(2));
            QCOMPARE(s.harvest(), 30.0);
            nav.pop();
            QTRY_COMPARE(nav.depth(), depth);
            QTRY_VERIFY(!s.contractInvoiceMode());
        }
        rig.backend->stopHolding();

        scriptB(rig, how, kEdit);
        if (how == After::ALate) {
            // A's opening never ends while its statement is held: B is opened the way a new
            // opening does, and A's late statement must not reach it.
            s.contractId = QStringLiteral("k-2");
            // Runs up to its first wait within this call, so the two checks below see what it
            // cleared before a reply came.
            QCoro::Task<> opening = c->fetchBillingContractDetail();
            QVERIFY(s.contractInvoices.isEmpty());
            QVERIFY(!s.contractDetail().id);
            QTRY_VERIFY(!s.isLoadingDetail());
            rig.backend->release(0);
            QTRY_VERIFY(!s.isLoadingInvoice());
            QVERIFY(s.contractInvoices.isEmpty());
            QCOMPARE(s.rentInvoiceCount(), 0);
            QVERIFY(!s.contractDetail().id);
            // B's page was not opened in this case, so the checks on the page and its row do not
            // apply.
            return;
        }
        c->openBillingContract(1);
        QVERIFY(s.contractInvoices.isEmpty());
        QCOMPARE(s.rentInvoiceCount(), 0);
        QCOMPARE(s.harvest(), 0.0);
        QVERIFY(s.chartHarvestKwh.isEmpty());
        QVERIFY(!s.contractDetail().id);
        if (how == After::Held) {
            // The record comes first on this screen: B's id is set while the statement is held.
            // Only when the statement is released does the chart request appear.
            QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
            QVERIFY(isStatementOf(rig.backend->heldRequest(0), kNumberB));
            QCOMPARE(s.contractDetail().id, std::optional<QString>("k-2"));
            QVERIFY(s.contractInvoices.isEmpty());
            QCOMPARE(s.rentInvoiceCount(), 0);
            rig.backend->release(0);
            QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
            QVERIFY(isHarvestOf(rig.backend->heldRequest(0), kSiteB));
            QCOMPARE(s.harvest(), 0.0);
            QCOMPARE(s.contractInvoices.size(), qsizetype(1));
            rig.backend->release(0);
        }
        // A refused or failed statement and chart do not stop the page: it opens with B's record,
        // no rows and no harvest.
        QTRY_COMPARE(currentPage(), QString("BilingDetailContract"));
        QCOMPARE(s.contractDetail().id, std::optional<QString>("k-2"));
        QVERIFY(holdsNoInvoiceOfA(s.contractInvoices));
        if (how == After::Held) {
            QCOMPARE(s.rentInvoiceCount(), 1);
            QCOMPARE(s.harvest(), 5.0);
        } else {
            QVERIFY(s.contractInvoices.isEmpty());
            QCOMPARE(s.rentInvoiceCount(), 0);
            QCOMPARE(s.harvest(), 0.0);
            QVERIFY(s.chartHarvestKwh.isEmpty());
        }

        const int pageDepth = nav.depth();
        c->openContractInvoice(0);
        if (how == After::Held) {
            QTRY_COMPARE(currentPage(), QString("BilingStatement"));
            QCOMPARE(s.invoiceId(), QString("inv-b-1"));
        } else {
            QCOMPARE(nav.depth(), pageDepth);
        }
    }
    // The screen left while a tapped row's contract is on its way: no page opens and nothing lands.
    void controllerGone() {
        serveTwoContracts(rig, kEdit);
        BilingController* c = openBiling();
        QVERIFY(c);
        QPointer<BilingController> p(c);
        // The record is the first request of an opening here, so it is the one held. The chart is
        // the last, and its absence at the end shows that nothing went on.
        rig.backend->hold("GET", kEdit.arg("k-1"));
        c->openBillingContract(0);
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        QTRY_VERIFY(!p);
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(nav.depth(), 1);
        QVERIFY(rig.backend->requestsTo(kHarvestMonth).isEmpty());
    }
};

// Both classes use Q_OBJECT in a .cpp, so the generated .moc has to be included below, after their
// definitions.
QB_TEST(FinanceContractOpenRecordTest)
QB_TEST(BilingContractOpenRecordTest)

#include "contract_open_record_test.moc"
