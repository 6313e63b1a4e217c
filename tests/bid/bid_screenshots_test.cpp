// Writes PNGs of the bid screen on each stage (rows, placeholders, empty state), the report
// dialog, the bid page with each report, its panel for an administrator, a finance and a sales
// user, and both decision dialogs, over the demo back end, when QUORBIT_SCREENSHOT_DIR is set
// (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "bid_fixture.h"
#include "demo_data.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "infrastructure/component/molekul/bid/bid_view.h"
#include "infrastructure/component/molekul/bid/card_content_bid.h"
#include "infrastructure/component/organism/bid/organism_bid.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "platform/main_window.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>

// Walks a real main window through the bid screens and saves what it shows as PNG files. The
// output folder is read once from the environment, and without it each test is skipped. For each
// test a rig with demo data and a new window are set up, openAs signs in a role and opens the bid
// screen, and openFirst goes on to a report page. Pictures are taken after the loads have gone
// idle, except the one of the placeholders, which needs a held reply.
class BidScreenshots : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;
    // Created in init and deleted in cleanup; null between tests.
    qb::MainWindow* window = nullptr;
    QString dir;

    // Waits until no alert covers the window, then lets events run for another 400 ms before the
    // picture. The name list_offer gives bid_list_offer.png.
    void grab(const QString& name) {
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(400);
        QVERIFY(window->grab().save(QDir(dir).filePath("bid_" + name + ".png")));
    }
    // The role and token are stored before the navigation, so the screen opens as that user.
    // Clearing the stack through /home first lets a test call this again for another role. The
    // controller is looked up only after /bid has opened; a null result means it was not found.
    BidController* openAs(const QString& role, const QString& slug, const QString& id) {
        bidfixture::signInAs(role, id);
        CacheManager().saveToken("demo-token-" + slug, slug + "@demo.quorbit.test");
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/bid");
        auto* c = qb::Registry::instance().find<BidController>();
        if (c) bidfixture::BidRig::idle(c);
        return c;
    }
    // Gives null when the bid screen is not on top or its body shows no list view.
    static PagedListFrame* frame() {
        auto* s = qobject_cast<BidScreen*>(qb::Navigator::instance().currentWidget());
        auto* v = s ? qobject_cast<BidView*>(s->body()->content()->current()) : nullptr;
        return v ? v->frame() : nullptr;
    }
    // The first card's report dialog, then the page of `tile`.
    BidDetail* openFirst(BidController* c, const QString& tile) {
        auto& nav = qb::Navigator::instance();
        QWidget* card = frame()->cards().value(0);
        if (!card) return nullptr;
        // Clicks near the top edge, in the middle of the card's width.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
        if (!QTest::qWaitFor([&] { return nav.isDialog(nav.currentRouteId()); }, 5000)) return nullptr;
        auto* choice = nav.currentWidget()->findChild<Subcategory*>("recordEntry " + tile);
        if (!choice) return nullptr;
        choice->button()->click();
        // The result of this wait is not used: if the page never comes, the cast at the end gives
        // null and the caller's check fails.
        QTest::qWaitFor([&] { return dynamic_cast<BidDetail*>(nav.currentWidget()) != nullptr; }, 5000);
        bidfixture::BidRig::idle(c);
        return dynamic_cast<BidDetail*>(nav.currentWidget());
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
    }
    void init() {
        // With the skip in init, the test body does not run.
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QVERIFY(rig.start(this));
        installDemoData(*rig.backend);
        window = new qb::MainWindow;
        // The navigator has to know the window's page and overlay areas before openAs can show
        // anything in them.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(window->size()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        // Without a folder, init set up neither the rig nor the window, so there is nothing to
        // take down.
        if (dir.isEmpty()) return;
        rig.stop();
        // Detached before the window is deleted, so the navigator keeps no pointer to its areas.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    void stages() {
        BidController* c = openAs("Administrator", "administrator", "1");
        QVERIFY(c);
        // In the order of the menu's tabs, as the loop uses the tab number as index; a further
        // stage would need a further name.
        const char* names[] = {"offer", "revised", "rejected", "approved"};
        for (int tab = 0; tab < BidController::kStageCount; ++tab) {
            c->selectMenu(tab);
            QVERIFY(bidfixture::BidRig::idle(c));
            grab(QStringLiteral("list_") + names[tab]);
        }
        // Placeholders: the list held.
        rig.backend->hold("GET", "/api/v1/bid/offer/index");
        c->selectMenu(0);
        // Waiting for idle would not end here, as the reply is held; the held request itself is
        // the sign that the list is loading.
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("bid_list_loading.png")));
        // Holding ends before the release, so that requests made afterwards are answered normally.
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QVERIFY(bidfixture::BidRig::idle(c));
        // The sales account's rejected list is empty.
        c = openAs("Sales", "sales", "3");
        c->selectMenu(2);
        QVERIFY(bidfixture::BidRig::idle(c));
        grab("list_rejected_empty");
    }

    void dialogAndPages() {
        BidController* c = openAs("Administrator", "administrator", "1");
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        QWidget* card = frame()->cards().value(0);
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        grab("report_dialog");
        // This dialog is only for its picture; openFirst opens its own from the card.
        nav.currentWidget()->findChild<QAbstractButton*>("dialogHeadingClose")->click();
        QTRY_VERIFY(!nav.isDialog(nav.currentRouteId()));
        QVERIFY(openFirst(c, QStringLiteral("Survey Report")));
        grab("page_survey_admin");
        // Both decision dialogs.
        for (const char* button : {"bidApprove", "bidReject"}) {
            auto* press = nav.currentWidget()->findChild<QAbstractButton*>(button);
            QVERIFY(press);
            press->click();
            QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
            grab(QStringLiteral("decision_") + button);
            // Closes the dialog without deciding, so the bid keeps its stage and the page is on
            // top again for the second button.
            nav.popRoute(nav.currentRouteId());
        }
        // Back to the list, because openFirst looks for the cards on the bid screen.
        nav.pop();
        QVERIFY(openFirst(c, QStringLiteral("Proposal Report")));
        grab("page_proposal_admin");
    }

    // Finance is shown on tab 3, the approvals, and sales on tab 0, the offers.
    void panelsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("tab");
        QTest::newRow("finance") << "Finance" << "finance" << "2" << 3;
        QTest::newRow("sales") << "Sales" << "sales" << "3" << 0;
    }
    void panelsByRole() {
        QFETCH(QString, role);
        QFETCH(QString, slug);
        QFETCH(QString, id);
        QFETCH(int, tab);
        BidController* c = openAs(role, slug, id);
        QVERIFY(c);
        c->selectMenu(tab);
        QVERIFY(bidfixture::BidRig::idle(c));
        QVERIFY(openFirst(c, QStringLiteral("Survey Report")));
        grab("page_survey_" + slug);
    }
};

QB_TEST(BidScreenshots)
#include "bid_screenshots_test.moc"
