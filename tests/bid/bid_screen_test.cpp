// The bid screen: its stage menu, the busy back arrow and the waiting veil over the body.
#include "patience.h"
#include "bid_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/bid/card_menu_bid.h"
#include "infrastructure/component/organism/bid/organism_bid.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>

// Drives the bid screen as a user would, through its menu, back arrow, panel buttons and dialogs,
// and compares the widgets with the controller's state and the requests sent. The rig starts a
// fresh back end for each test and opens the screen, and the navigator tells which page or dialog
// is on top. Tests of a single page either build it directly on the controller or open it through
// the controller and wait for the navigator. State written by hand has to be set before a page is
// built or opened, since the checks read what the page shows then.
class BidScreenTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;

    // Looked up anew at each use, because the current page changes during a test. It gives null
    // when another page is on top.
    static BidScreen* screen() { return qobject_cast<BidScreen*>(qb::Navigator::instance().currentWidget()); }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // The entry's label, the stage and the path need not agree: Approved selects the stage
    // Approval and loads the approval path.
    void theMenu_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("path");
        QTest::newRow("offer") << "Offer" << 0 << "Offer" << "/api/v1/bid/offer/index";
        QTest::newRow("revised") << "Revised" << 1 << "Revised" << "/api/v1/bid/revised/index";
        QTest::newRow("rejected") << "Rejected" << 2 << "Rejected" << "/api/v1/bid/rejected/index";
        QTest::newRow("approved") << "Approved" << 3 << "Approval" << "/api/v1/bid/approval/index";
    }
    void theMenu() {
        QFETCH(QString, entry);
        QFETCH(int, index);
        QFETCH(QString, stage);
        QFETCH(QString, path);
        BidController* c = rig.open();
        BidScreen* s = screen();
        QVERIFY(s && s->body());
        // A search text and page 4 are put in place first, so that the reset by the menu can be
        // seen.
        c->list().searchController.current()->setText("Sinar");
        c->list().bidPage = 4;
        // Kept to prove that the click installs a new search controller instead of only clearing
        // the text of the old one.
        TextEditingController* before = c->list().searchController.current();
        backend()->clearRequests();
        auto* item = s->body()->menu()->findChild<MenuItem*>("bidMenu " + entry);
        QVERIFY(item);
        item->click();
        QCOMPARE(c->list().menuIndex(), index);
        QCOMPARE(c->statusSub()(), stage);
        // A page number kept from another stage could lie beyond the end of the new list, so the
        // choice goes back to page 1, as the request below confirms.
        QCOMPARE(c->list().bidPage(), 1);
        QVERIFY(c->list().searchController.current() != before);
        QCOMPARE(c->list().searchController.text(), QString());
        QVERIFY(bidfixture::BidRig::idle(c));
        QCOMPARE(backend()->last().path, path);
        QCOMPARE(backend()->last().queryValue("page"), QString("1"));
        const auto items = s->body()->menu()->items();
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items[i]->look().background == KitColor::argb(KitColor::transparent), i != index);
    }

    // Two loads with different reach: the list load only makes the back arrow busy, while the
    // detail load also veils the body and disables the menu.
    void backWaitsForTheLoads_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("list") << "/api/v1/bid/offer/index";
        QTest::newRow("detail") << "/api/v1/bid/b-101/show";
    }
    void backWaitsForTheLoads() {
        QFETCH(QString, held);
        BidController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        // Held before the load starts, so the screen stays in its loading state until the test
        // releases the reply.
        backend()->hold("GET", held);
        // The loads are started without waiting for their end, which could not come while the
        // reply is held.
        if (held.contains("show")) c->fetchBidDetail("b-101");
        else c->fetchBidList();
        // The request must have reached the back end before the busy state is checked and before
        // there is anything to release.
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        QVERIFY(screen()->appBar()->isLoading());
        const bool detail = held.contains("show");
        QCOMPARE(screen()->body()->veil() != nullptr, detail);
        QCOMPARE(screen()->body()->menu()->isEnabled(), !detail);
        // Neither the back arrow nor the escape key may leave the screen during a load, so the
        // stack stays as it was.
        nav.back();
        nav.escape();
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
        backend()->release(0);
        QVERIFY(bidfixture::BidRig::idle(c));
        // The veil may go a little after the load ends, so its removal is waited for; the menu is
        // checked only then.
        QTRY_VERIFY(!screen()->body()->veil());
        QVERIFY(screen()->body()->menu()->isEnabled());
        QVERIFY(!screen()->appBar()->isLoading());
        // The same call that did nothing during the load now leaves the screen, which shows that
        // the block was lifted.
        nav.back();
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
    }

    // The bid page's panel: the stage text of the bid's own stage and its description.
    void thePanel_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("text");
        QTest::newRow("offer") << "Offer" << "Waiting for Client";
        QTest::newRow("proposal revision") << "Proposal Revision" << "Waiting for Sales";
        QTest::newRow("sales revision") << "Sales Revision" << "Waiting for Sales";
        QTest::newRow("approval") << "Approval" << "Waiting for Finance";
        QTest::newRow("rejected") << "Rejected" << " ";
    }
    void thePanel() {
        QFETCH(QString, stage);
        QFETCH(QString, text);
        BidController* c = rig.open();
        // The panel needs a loaded record; the stage is changed on that record afterwards.
        QVERIFY(finishBidLoad(c, "b-101"));
        // The opening emptied the bid's kind: a card gives it as the bid opens.
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        // A copy is changed and set back as a whole, so the stage under test replaces the loaded
        // one and the other fields stay.
        auto record = c->bidDetail()();
        record.statusSub = stage;
        c->open().bidDetail.set(c->open().ticket(), record);
        // Built only now, after the record has its stage, because the label is read right after
        // construction.
        BidDetail page(c, QStringLiteral("Bid Offer"));
        auto* stageLabel = page.findChild<QLabel*>("bidDetailViewStage");
        QVERIFY(stageLabel);
        QCOMPARE(stageLabel->text(), text);
        QVERIFY(page.findChild<QWidget*>("bidDetailViewDescription"));
        QCOMPARE(page.appBarTitle(), QString("Bid Offer"));
        // Without a tab argument the page starts on the survey report; theChatPicture opens the
        // other one with index 1.
        QCOMPARE(page.tabs()->objectName(), QString("SurveyReportContent"));
    }

    // The chat needs the bid to be loaded first: its room id, room-b-101, is not the bid's id, and
    // both are passed on to the chat page.
    void theChatPicture() {
        BidController* c = rig.open();
        QVERIFY(finishBidLoad(c, "b-101"));
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        c->openBidPage(1);
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        auto* page = dynamic_cast<BidDetail*>(nav.currentWidget());
        QCOMPARE(page->tabs()->objectName(), QString("ProposalReportContent"));
        auto* chat = page->findChild<QAbstractButton*>("bidDetailViewChat");
        // An enabled button is required first, since click does nothing on a disabled one.
        QVERIFY(chat && chat->isEnabled());
        chat->click();
        QTRY_COMPARE(nav.currentName(), QString("/chat"));
        const QVariantMap args = nav.arguments();
        QCOMPARE(args.value("isNotif").toString(), QString("Find Chat"));
        QCOMPARE(args.value("idChat").toString(), QString("room-b-101"));
        QCOMPARE(args.value("idProject").toString(), QString("b-101"));
    }

    // Lists for each role the stages that show the decision buttons. Sales Revision is tried with
    // each role and expected for none.
    void theDeciders_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("deciding");  // the stages with buttons, of "Offer", "Approval", "Sales Revision"
        QTest::newRow("Administrator") << "Administrator" << "Offer Approval";
        QTest::newRow("Finance") << "Finance" << "Approval";
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << "Offer";
        for (const char* r : {"Sales", "Engineer Veltaro", "Client", "Guest"}) QTest::newRow(r) << r << "";
    }
    void theDeciders() {
        QFETCH(QString, role);
        QFETCH(QString, deciding);
        BidController* c = rig.open(role);
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        QStringList shown;
        // The stage is set before each page is built, and each page is gone again before the next
        // stage.
        for (const char* stage : {"Offer", "Approval", "Sales Revision"}) {
            c->open().statusSub.set(c->open().ticket(), QString::fromLatin1(stage));
            BidDetail page(c, QStringLiteral("Bid"));
            // Both buttons must be present to count; a page with only one of them would be taken
            // as not deciding.
            const bool buttons = page.findChild<QWidget*>("bidApprove") && page.findChild<QWidget*>("bidReject");
            // Ties the page to the controller's rule: decides must answer the same as the buttons
            // show, for each stage and role.
            QCOMPARE(BidController::decides(stage, role), buttons);
            if (buttons) shown << stage;
        }
        QCOMPARE(shown.join(' '), deciding);
    }

    // A confirmed decision waits for its reply: success sets the stage and closes the page, a
    // refusal keeps the page and its stage.
    void aDecisionFromThePage_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("after");
        // The dialog texts are compared exactly, so the space before the full stop in this row
        // matters; the finance row has none. Approving in finance leaves the stage at Approval,
        // while approving an offer moves it there.
        QTest::newRow("approve offer") << "bidApprove" << "Offer" << "/api/v1/bid/offer/b-101/approve"
                                       << "Are you sure to approval bid this offer?"
                                       << "Please make sure the detail your bid this offer ." << "Approval";
        QTest::newRow("reject offer") << "bidReject" << "Offer" << "/api/v1/bid/offer/b-101/reject"
                                      << "Are you sure to rejected bid this offer?" << "" << "Rejected";
        QTest::newRow("approve finance") << "bidApprove" << "Approval" << "/api/v1/bid/approval/b-101/approve"
                                         << "Are you sure to approval bid this offer?"
                                         << "Please make sure the detail your bid this offer." << "Approval";
        QTest::newRow("reject finance") << "bidReject" << "Approval" << "/api/v1/bid/approval/b-101/reject"
                                        << "Are you sure to rejected bid this offer?" << "" << "Rejected";
    }
    void aDecisionFromThePage() {
        QFETCH(QString, button);
        QFETCH(QString, stage);
        QFETCH(QString, path);
        QFETCH(QString, question);
        QFETCH(QString, desc);
        QFETCH(QString, after);
        BidController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        c->open().bidId.set(c->open().ticket(), "b-101");
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        // The refusal runs first and the success second, on the same controller, so the second
        // pass also shows that a refused decision can be tried again.
        for (bool taken : {false, true}) {
            // Set on each pass, so both start from the row's stage whatever the earlier one left
            // behind.
            c->open().statusSub.set(c->open().ticket(), stage);
            backend()->onJson("POST", path, taken ? qb::Json{{"status", true}, {"message", "OK"}}
                                                  : qb::Json{{"status", false}, {"message", "Not now"}});
            c->openBidPage(0);
            QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
            QWidget* page = nav.currentWidget();
            auto* press = page->findChild<QAbstractButton*>(button);
            QVERIFY(press);
            press->click();
            // Pressing the button only asks; the request is sent after the dialog is confirmed.
            QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
            QWidget* dialog = nav.currentWidget();
            QCOMPARE(dialog->findChild<QLabel*>("dialogTitle")->text(), question);
            auto* descLabel = dialog->findChild<QLabel*>("dialogDesc");
            // A dialog without a description label counts as an empty description, which is what
            // the reject rows expect.
            QCOMPARE(descLabel ? descLabel->text() : QString(), desc);
            // Cleared just before confirming, so the count below is that of this decision alone
            // and must be exactly one.
            backend()->clearRequests();
            dialog->findChild<QAbstractButton*>("dialogFilledButton")->click();
            QTRY_COMPARE(backend()->requestsTo(path).size(), qsizetype(1));
            QVERIFY(bidfixture::BidRig::idle(c));
            // The page's fate and the stage are checked only after the submission has ended, as
            // both depend on the reply.
            QTRY_VERIFY(!c->open().isSubmitting());
            if (taken) {
                QTRY_VERIFY(!dynamic_cast<BidDetail*>(nav.currentWidget()));
                QCOMPARE(c->statusSub()(), after);
            } else {
                QVERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
                QCOMPARE(c->statusSub()(), stage);
                // The back end's own message must reach the user as a snack.
                QTRY_VERIFY(rig.snacks.contains("Not now"));
                // A refusal leaves the page open, so it is removed here; otherwise the next pass
                // would find this old page on top and take it for the new one.
                nav.popRoute(nav.currentPageRouteId());
            }
        }
    }

private:
    FakeBackend* backend() { return rig.backend; }
    // Returns the outcome instead of checking it here, so that the caller's QVERIFY ends the test
    // itself when the load takes longer than 5 seconds.
    static bool finishBidLoad(BidController* c, const QString& id) {
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            co_await c->fetchBidDetail(id);
            done = true;
        };
        auto t = run();
        return qbtest::waitFor([&] { return done; }, 5000);
    }
};

QB_TEST(BidScreenTest)
#include "bid_screen_test.moc"
