// Pictures over the demo back end for a look by eye (under Xvfb): the report link's dialog and the
// two report pages of a bid, written into $QUORBIT_SCREENSHOT_DIR (skipped without it).
#include "bid_fixture.h"
#include "demo_data.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QDir>

// Walks a real main window through an administrator's visit to the bid screen and saves four
// pictures of it. A single test takes them in order: the plain list, the dialog opened by link
// arguments, then two report pages pushed over the same controller. The navigator draws into the
// window's pages and overlay until the test detaches it.
class BidDemoScreenshots : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;
    QString dir;

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QVERIFY(rig.start(this));
        installDemoData(*rig.backend);
    }
    void cleanup() { rig.stop(); }
    void reportPages() {
        QDir().mkpath(dir);
        auto* window = new qb::MainWindow;
        auto& nav = qb::Navigator::instance();
        nav.attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(window->size()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(bidfixture::signInToDemo("Administrator", "administrator", "1"));
        nav.offAllNamed("/home");
        nav.toNamed("/bid");
        QTest::qWait(500);
        QVERIFY(window->grab().save(QDir(dir).filePath("bid_screen.png")));
        nav.offAllNamed("/home");
        // With these arguments "/bid" opens the report dialog by itself, so the test waits for a
        // dialog route and taps no card.
        nav.toNamed("/bid", {{"isNotif", "Bid Report"}, {"bidId", "b-105"}, {"statusSub", "Approval"},
                             {"isStatusCRM", "Bid"}, {"name", "BID/2026/105 v3 RS Harapan Kita Bali"}});
        auto* c = qb::Registry::instance().find<BidController>();
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("bid_report_dialog.png")));
        nav.popRoute(nav.currentRouteId());
        BidController& host = *c;
        // Set before the page is built, since the index picks the report: 0 for the survey here, 1
        // for the proposal below.
        host.open().reportIndex.set(host.open().ticket(), 0);
        nav.pushPage([&host] { return new BidDetail(&host, QStringLiteral("Bid Approval")); });
        QTest::qWait(800);
        QVERIFY(window->grab().save(QDir(dir).filePath("bid_page_survey_report.png")));
        nav.pop();
        c->controllerProposal()->jumpTo(2);
        host.open().reportIndex.set(host.open().ticket(), 1);
        nav.pushPage([&host] { return new BidDetail(&host, QStringLiteral("Bid Approval")); });
        QTest::qWait(800);
        QVERIFY(window->grab().save(QDir(dir).filePath("bid_page_proposal_report.png")));
        // The navigator is reset and detached while the window still stands, as it holds the
        // window's pages and overlay. cleanup() calls stop() again and then deletes a null
        // backend.
        rig.stop();
        nav.attach(nullptr, nullptr);
        delete window;
    }
};

QB_TEST(BidDemoScreenshots)
#include "bid_demo_screenshots_test.moc"
