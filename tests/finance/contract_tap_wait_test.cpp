/*
 * Runs the contract list of two screens through the same checks against a fake back end that holds
 * chart replies until they are released. openScreen loads the list, starts the hold and wraps the
 * controller in a Screen of callbacks, so each test body is written once and its data row picks
 * the screen. A test then taps a row, waits until the chart request is held, releases it or lets
 * it time out, and reads the navigator, the veil and the harvest figure.
 */
#include "biling_fixture.h"

#include "datalayers/service/remote/system_data_service.h"
#include "infrastructure/component/organism/biling/organism_biling.h"
#include "infrastructure/component/organism/finance/organism_finance.h"
#include "platform/alerts.h"
#include "test_registry.h"

#include <QScopeGuard>

using qb::Json;
using namespace bilingfixture;

namespace {

const QString kTapSiteA = QStringLiteral("Site A");
const QString kTapSiteB = QStringLiteral("Site B");
const QString kTapContractEdit = QStringLiteral("/api/v1/billing/contract/%1/edit");

// A contract row's tap on one of the two screens, seen from the test.
struct Screen {
    QString detailPage;
    // The test keeps the returned task, because isReady() on it is how a test learns that a tap
    // ended without opening a page.
    std::function<QCoro::Task<>(int row)> tap;
    std::function<bool()> opening;
    std::function<bool()> veiled;
    std::function<void(int)> chooseMenu;
    // The figure tells whose chart was stored: 30 for site A, 5 for site B, and 0 while there is
    // none.
    std::function<double()> harvest;
    std::function<bool()> contractMode;
};

// Gives an empty text when no page is current, so a polling comparison can go on instead of
// touching a null widget.
QString tapPage() {
    QWidget* w = qb::Navigator::instance().currentWidget();
    return w ? w->objectName() : QString();
}

bool isChartOf(const RecordedRequest& r, const QString& site) {
    return r.path == kHarvestMonth && r.queryValue("site_name") == site;
}

// Index of the first held chart request for the site, or -1 when none has arrived. The tests look
// it up again right before each release instead of keeping it, since the set of held requests
// changes.
qsizetype heldChartOf(FakeBackend* backend, const QString& site) {
    for (qsizetype i = 0; i < backend->heldCount(); ++i)
        if (isChartOf(backend->heldRequest(i), site)) return i;
    return -1;
}

// The screen `finance` (or "/biling") open on its contract list of contracts A (site A, a chart
// of 30) and B (site B, 5); every chart held until the test releases it.
std::optional<Screen> openScreen(Rig& rig, bool finance) {
    // Both rows are copied and renamed before they replace the rig's list, so row 0 is always site
    // A and row 1 site B. The size checks below count on exactly these two.
    Json a = rig.contracts.at(0);
    Json b = rig.contracts.at(1);
    a["project"]["project_name"] = kTapSiteA.toStdString();
    b["project"]["project_name"] = kTapSiteB.toStdString();
    rig.contracts = {a, b};
    // Each contract needs its own detail reply, since a tap loads it by id: i = 0 answers for k-1
    // and i = 1 for k-2.
    for (int i = 0; i < 2; ++i) {
        Json c = sample::contractDetail(sample::billingContracts().at(i));
        c["id"] = "k-" + std::to_string(i + 1);
        rig.backend->onJson("GET", kTapContractEdit.arg(QStringLiteral("k-%1").arg(i + 1)), sample::billingOk(c));
    }
    // The reply depends on the site asked for, so a chart stored for the wrong contract shows up
    // as a wrong sum: 10 + 20 = 30 against 5.
    rig.backend->onHandler("GET", kHarvestMonth, [](const RecordedRequest& r) {
        return ScriptedReply::json(r.queryValue("site_name") == kTapSiteA ? harvestMonth({10, 20}, 30) : harvestMonth({5}, 5));
    });
    if (finance) {
        FinanceController* c = rig.open();
        if (!c) return std::nullopt;
        c->lists().menuIndex = 1;
        c->fetchBillingContractList();
        // A list that does not settle, or does not hold both rows, gives no screen, and the
        // caller's QVERIFY(screen) then fails before any tap.
        if (!Rig::idle(c) || c->lists().contractList.size() != 2) return std::nullopt;
        // The callbacks outlive this function, so they hold guarded pointers. Only veiled tests
        // its pointer for null; the others need the controller to be alive when they are called.
        QPointer<FinanceController> p(c);
        auto* body = qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget())->body();
        QPointer<OrganismFinance> veilHost(body);
        // Only chart requests are held. The contract's detail still answers at once, so a tap gets
        // as far as the chart and waits there.
        rig.backend->hold([](const RecordedRequest& r) { return r.path == kHarvestMonth; });
        return Screen{.detailPage = QStringLiteral("ContractDetailView"),
                      .tap = [p](int row) { return p->openBillingContract(row); },
                      .opening = [p] { return p->isOpeningContract(); },
                      .veiled = [veilHost] { return veilHost && veilHost->veil(); },
                      .chooseMenu = [p](int i) { p->lists().menuIndex = i; },
                      .harvest = [p] { return p->contract().harvest(); },
                      .contractMode = [p] { return p->contract().contractInvoiceMode(); }};
    }
    // The same steps for the other screen, whose controller keeps list, menu and chart in one
    // state() where the first splits them between lists() and contract().
    BilingController* c = openBiling();
    if (!c) return std::nullopt;
    c->state().menuIndex = 1;
    c->fetchBillingContractList();
    if (!bilingIdle(c) || c->state().contractList.size() != 2) return std::nullopt;
    QPointer<BilingController> p(c);
    QPointer<OrganismBiling> veilHost(bilingScreen()->body());
    rig.backend->hold([](const RecordedRequest& r) { return r.path == kHarvestMonth; });
    return Screen{.detailPage = QStringLiteral("BilingDetailContract"),
                  .tap = [p](int row) { return p->openBillingContract(row); },
                  .opening = [p] { return p->isOpeningContract(); },
                  .veiled = [veilHost] { return veilHost && veilHost->veil(); },
                  .chooseMenu = [p](int i) { p->state().menuIndex = i; },
                  .harvest = [p] { return p->state().harvest(); },
                  .contractMode = [p] { return p->state().contractInvoiceMode(); }};
}

void screenRows() {
    QTest::addColumn<bool>("finance");
    QTest::newRow("/finance") << true;
    QTest::newRow("/biling") << false;
}

// An alert of another kind counts as no text, so the poll in chartThatNeverAnswers waits for the
// failure itself.
QString tapSnack() {
    const auto* s = AlertVeltaro::instance().current();
    return s && s->kind == qb::AlertKind::Failed ? s->message : QString();
}

}  // namespace

// A contract row waits for this month's chart under the screen's veil; its page opens only over
// the list that was tapped, a second tap replaces the first, and a chart that never answers ends
// the wait with a red snackbar.
class ContractTapWaitTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/finance", [] { return new FinanceScreen; }, [] { FinanceControllerBinding::dependencies(); }},
            {"/biling", [] { return new BilingScreen; }, [] { BilingControllerBinding::dependencies(); }},
        });
    }
    void init() { QVERIFY(rig.start(this)); }
    // The timeout is set through a static call and would otherwise carry over into the next test.
    // Holding stops before the release, so a request sent in answer to a released reply is not
    // caught again.
    void cleanup() {
        SystemDataService::setHarvestMonthTimeoutForTests(0);
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        rig.stop();
    }

    void veilFromTapToPage_data() { screenRows(); }
    void veilFromTapToPage() {
        QFETCH(bool, finance);
        auto screen = openScreen(rig, finance);
        QVERIFY(screen);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        QCoro::Task<> tap = screen->tap(0);
        // No event loop runs between the tap and these two checks, so the controller has to set
        // the flag and the veil before its first wait.
        QVERIFY(screen->opening());
        QVERIFY(screen->veiled());
        QTRY_VERIFY(heldChartOf(rig.backend, kTapSiteA) >= 0);
        QVERIFY(screen->veiled());
        QCOMPARE(nav.depth(), depth);
        rig.backend->release(heldChartOf(rig.backend, kTapSiteA));
        QTRY_COMPARE(tapPage(), screen->detailPage);
        QCOMPARE(nav.depth(), depth + 1);
        QCOMPARE(screen->harvest(), 30.0);
        QVERIFY(!screen->opening());
        // The veil may go a little after the page has opened, so it is polled, while the opening
        // flag must already be down.
        QTRY_VERIFY(!screen->veiled());
    }

    // B tapped while A's chart is held: only B's page opens, with B's chart, whichever chart
    // comes first.
    void secondTapReplacesTheFirst_data() {
        QTest::addColumn<bool>("finance");
        QTest::addColumn<bool>("firstComesFirst");
        QTest::newRow("/finance, A's chart first") << true << true;
        QTest::newRow("/finance, B's chart first") << true << false;
        QTest::newRow("/biling, A's chart first") << false << true;
        QTest::newRow("/biling, B's chart first") << false << false;
    }
    void secondTapReplacesTheFirst() {
        QFETCH(bool, finance);
        QFETCH(bool, firstComesFirst);
        auto screen = openScreen(rig, finance);
        QVERIFY(screen);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        QCoro::Task<> first = screen->tap(0);
        QTRY_VERIFY(heldChartOf(rig.backend, kTapSiteA) >= 0);
        QCoro::Task<> second = screen->tap(1);
        QVERIFY(screen->veiled());
        QTRY_VERIFY(heldChartOf(rig.backend, kTapSiteB) >= 0);
        // With A's chart first, the first tap must end without a page and without storing A's 30,
        // and the veil must stay up because B is still waiting.
        if (firstComesFirst) {
            rig.backend->release(heldChartOf(rig.backend, kTapSiteA));
            QTRY_VERIFY(first.isReady());
            QCOMPARE(nav.depth(), depth);
            QVERIFY(screen->veiled());
            QCOMPARE(screen->harvest(), 0.0);
            rig.backend->release(heldChartOf(rig.backend, kTapSiteB));
            QTRY_COMPARE(tapPage(), screen->detailPage);
        } else {
            // With B's chart first, the page is already open when A's chart arrives. The late
            // reply may neither push a second page nor replace B's 5.
            rig.backend->release(heldChartOf(rig.backend, kTapSiteB));
            QTRY_COMPARE(tapPage(), screen->detailPage);
            rig.backend->release(heldChartOf(rig.backend, kTapSiteA));
            QTRY_VERIFY(first.isReady());
        }
        QCOMPARE(nav.depth(), depth + 1);
        QCOMPARE(screen->harvest(), 5.0);
        QVERIFY(!screen->opening());
    }

    // The user leaves the tapped list before the chart comes: no page is pushed over where they
    // went, and the contract opened for it is closed again.
    void leavingTheListPushesNothing_data() {
        QTest::addColumn<bool>("finance");
        QTest::addColumn<bool>("otherPage");
        QTest::newRow("/finance, the invoice list chosen") << true << false;
        QTest::newRow("/finance, another page on top") << true << true;
        QTest::newRow("/biling, the invoice list chosen") << false << false;
        QTest::newRow("/biling, another page on top") << false << true;
    }
    void leavingTheListPushesNothing() {
        QFETCH(bool, finance);
        QFETCH(bool, otherPage);
        auto screen = openScreen(rig, finance);
        QVERIFY(screen);
        auto& nav = qb::Navigator::instance();
        QCoro::Task<> tap = screen->tap(0);
        QTRY_VERIFY(heldChartOf(rig.backend, kTapSiteA) >= 0);
        // Two ways to leave: a new page covers the list, or the menu moves from 1 to 0 while the
        // same page stays on top.
        if (otherPage) {
            nav.pushPage([] {
                auto* page = new QLabel(QStringLiteral("elsewhere"));
                page->setObjectName(QStringLiteral("elsewhere"));
                return page;
            });
        } else {
            screen->chooseMenu(0);
        }
        // Depth and page are read after leaving, so the page pushed by the test itself is part of
        // the expected state.
        const int depth = nav.depth();
        const QString page = tapPage();
        rig.backend->release(heldChartOf(rig.backend, kTapSiteA));
        // That nothing was pushed can be judged only once the tap has run to its end.
        QTRY_VERIFY(tap.isReady());
        QCOMPARE(nav.depth(), depth);
        QCOMPARE(tapPage(), page);
        QVERIFY(!screen->opening());
        QVERIFY(!screen->contractMode());
        QCOMPARE(screen->harvest(), 0.0);
    }

    // A chart that never answers: within the stall limit the veil ends with the red snackbar, and
    // the page opens with an empty chart.
    void chartThatNeverAnswers_data() { screenRows(); }
    void chartThatNeverAnswers() {
        QFETCH(bool, finance);
        // Must be set before the tap. The held chart is not released in this test, so only this
        // limit can end the wait.
        SystemDataService::setHarvestMonthTimeoutForTests(150);
        AlertVeltaro::install();
        auto screen = openScreen(rig, finance);
        QVERIFY(screen);
        QCoro::Task<> tap = screen->tap(0);
        QVERIFY(screen->veiled());
        QTRY_VERIFY(!screen->opening());
        QTRY_VERIFY(!screen->veiled());
        QTRY_COMPARE(tapSnack(), qb::kUnknownNetworkError);
        QTRY_COMPARE(tapPage(), screen->detailPage);
        QCOMPARE(screen->harvest(), 0.0);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QB_TEST(ContractTapWaitTest)

#include "contract_tap_wait_test.moc"
