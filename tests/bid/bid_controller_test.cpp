// The bid controller against the fake back end: its start, the stage lists, the report link,
// the bid load and its derived values, and the four decisions.
#include "patience.h"
#include "bid_fixture.h"
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>

using qb::Json;

namespace {

// A bid record built from the sample's first, with `changes` laid over it.
Json bidWith(const Json& changes) {
    // The overlay is shallow: a nested object or array in the changes replaces the sample's whole
    // value under that key, and keys not mentioned keep the sample's value.
    Json data = sample::bidDetail("b-101")["data"];
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // The text "<absent>" is a marker that removes the key, which differs from a JSON null:
        // null would leave the key present. The type is tested first, so numbers, arrays and
        // objects go straight to the assignment.
        if (it.value().is_string() && it.value() == "<absent>") data.erase(it.key());
        else data[it.key()] = it.value();
    }
    return data;
}

// Builds one cost line with its product. The amount repeats the unit price whatever the quantity,
// so a test can tell a total made from quantity times price from one that adds up the amounts:
// quantity 2 at 250000 has to count as 500000.
Json costLineOf(const char* id, qint64 qty, const char* price, const Json& category) {
    Json line{{"id", id}, {"type", "Cost"}, {"item_id", std::string("pr-") + id}, {"item_name", id}, {"qty", qty},
              {"price", price}, {"amount", price}};
    Json product{{"id", std::string("pr-") + id}, {"name", id}, {"price", price}, {"price_amount", price}};
    // A null category leaves the sub-category key out altogether, which is how a product without a
    // sub-category is presented to the controller.
    if (!category.is_null()) product["sub_category"] = Json{{"id", "sc"}, {"name", "x"}, {"category", category}};
    line["product"] = product;
    return line;
}

// Texts of the report tiles on the current top widget, in the order findChildren yields them. The
// result is empty while no dialog is up, so callers can poll it to wait for the dialog or to show
// that none came.
QStringList bidTileTexts() {
    QStringList out;
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return out;
    // Other Subcategory items may be on the widget, so the object name decides. The prefix
    // "recordEntry " is 12 characters with its space, and cutting it off leaves the tile's text,
    // such as "Survey Report".
    for (auto* tile : top->findChildren<Subcategory*>())
        if (tile->objectName().startsWith("recordEntry ")) out << tile->objectName().mid(12);
    return out;
}

// Clicks the tile's inner button, as a user would, and returns false when the current widget has
// no such tile. Callers first wait for the tiles, since the lookup is made once and does not
// retry.
bool tapBidTile(const QString& text) {
    QWidget* top = qb::Navigator::instance().currentWidget();
    auto* tile = top ? top->findChild<Subcategory*>("recordEntry " + text) : nullptr;
    if (!tile) return false;
    tile->button()->click();
    return true;
}

// An empty string stands both for no heading on the current widget and for a heading without text.
QString bidDialogHeading() {
    QWidget* top = qb::Navigator::instance().currentWidget();
    auto* label = top ? top->findChild<QLabel*>("dialogHeading") : nullptr;
    return label ? label->text() : QString();
}

}  // namespace

// Each test gets a freshly started rig and stops it afterwards, so scripted replies, held requests
// and snackbars are set up inside the test that needs them. Requests run asynchronously: tests
// wait for idle or poll with the QTRY macros before they read a result.
class BidControllerTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;
    FakeBackend* backend() { return rig.backend; }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void onInitSendsTheOfferListThenTheRates_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("code");
        // Three roles ask the list as "admin"; the roles in the next loop, the empty one included,
        // ask as "customer". The match is on the whole role name: "Sales Veltaro" is an admin
        // while "Sales" and "Engineer Veltaro" are not.
        for (const char* r : {"Administrator", "Sales Veltaro", "Finance"}) QTest::newRow(r) << r << "admin";
        for (const char* r : {"Sales", "Engineer Veltaro", "Client", "Guest", ""})
            QTest::newRow(*r ? r : "none") << r << "customer";
    }
    void onInitSendsTheOfferListThenTheRates() {
        QFETCH(QString, role);
        QFETCH(QString, code);
        BidController* c = rig.open(role);
        QVERIFY(c);
        // The rate table's request has no flag of its own: it is in once the back end has it.
        QTRY_VERIFY(backend()->requests().size() >= 2);
        // Positions matter from here on: the list has to be the first request and the rate table
        // the second. The search fields are sent empty on this first load.
        const auto reqs = backend()->requests();
        QCOMPARE(reqs.at(0).path, QString("/api/v1/bid/offer/index"));
        QCOMPARE(reqs.at(0).queryValue("page"), QString("1"));
        QCOMPARE(reqs.at(0).queryValue("q_paging"), QString("50"));
        QCOMPARE(reqs.at(0).queryValue("q_role"), code);
        QCOMPARE(reqs.at(0).queryValue("q_client_name"), QString());
        QCOMPARE(reqs.at(0).queryValue("q_bid_no"), QString());
        QCOMPARE(reqs.at(1).path, QString("/api/v1/flexilease_rate/index"));
        QCOMPARE(c->list().roles(), role);
        QCOMPARE(c->idCreated()(), QString("1"));
        QCOMPARE(c->list().bidList.size(), qsizetype(1));
        // The rates may still be on their way although their request has been recorded, so this
        // check polls while the list checks above compare at once.
        QTRY_COMPARE(c->flexiLeaseRate().size(), qsizetype(7));
    }

    // With neither a user nor a role stored, the controller has to start all the same: the id and
    // the role stay empty, and the list is asked with the "customer" code. The page is reached
    // through the navigator here, after the empty sign-in, so that the controller starts with
    // nothing stored.
    void noStoredUserLeavesTheIdsEmpty() {
        bidfixture::signInAs(QString(), QString());
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/bid");
        auto* c = qb::Registry::instance().find<BidController>();
        // The checks below read what the start leaves behind, so the first load has to be over
        // before them.
        QVERIFY(bidfixture::BidRig::idle(c));
        QCOMPARE(c->idCreated()(), QString());
        QCOMPARE(c->list().roles(), QString());
        QCOMPARE(backend()->requests().first().queryValue("q_role"), QString("customer"));
    }

    // The menu index picks the path's middle part. The last row is the irregular one: the approved
    // stage asks "approval", not "approved".
    void stageCodesAskTheirPaths_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("path");
        QTest::newRow("offer") << 0 << "/api/v1/bid/offer/index";
        QTest::newRow("revised") << 1 << "/api/v1/bid/revised/index";
        QTest::newRow("rejected") << 2 << "/api/v1/bid/rejected/index";
        QTest::newRow("approved") << 3 << "/api/v1/bid/approval/index";
    }
    void stageCodesAskTheirPaths() {
        QFETCH(int, menu);
        QFETCH(QString, path);
        BidController* c = rig.open();
        backend()->clearRequests();
        c->list().menuIndex = menu;
        // The ampersand, hash, plus, spaces and the non-ASCII letter would split, cut or alter a
        // query string that was not encoded. One search text is expected unchanged under both the
        // client name and the bid number.
        c->list().searchController.current()->setText(QString::fromUtf8("A&B #1+2 Ünal"));
        c->fetchBidList();
        QVERIFY(bidfixture::BidRig::idle(c));
        const RecordedRequest r = backend()->last();
        QCOMPARE(r.path, path);
        QCOMPARE(r.queryValue("q_client_name"), QString::fromUtf8("A&B #1+2 Ünal"));
        QCOMPARE(r.queryValue("q_bid_no"), QString::fromUtf8("A&B #1+2 Ünal"));
        // The expected row count comes from the sample for the same stage, so the test follows the
        // sample data when it changes.
        QCOMPARE(c->list().bidList.size(), qsizetype(sample::bidList(QString::number(menu))["data"]["data"].size()));
    }

    // What each reply does to the page on screen.
    void listReplies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("emptyMeta");
        QTest::addColumn<int>("snacks");
        // A successful reply without data empties both the rows and the paging. The other three
        // replies leave the one row already loaded, with its paging, on screen; among them, the
        // body that is not JSON is the one expected to raise a snackbar.
        QTest::newRow("no data") << QByteArray(R"({"status":true,"message":"OK"})") << 200 << 0 << true << 0;
        QTest::newRow("refused") << QByteArray(R"({"status":false,"message":"No"})") << 200 << 1 << false << 0;
        QTest::newRow("server error") << QByteArray("{}") << 500 << 1 << false << 0;
        QTest::newRow("bad reply") << QByteArray("not json") << 200 << 1 << false << 1;
    }
    void listReplies() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, rows);
        QFETCH(bool, emptyMeta);
        QFETCH(int, snacks);
        BidController* c = rig.open();
        // Proves there is a row to lose: without it, a kept page and an emptied one would look the
        // same below.
        QCOMPARE(c->list().bidList.size(), qsizetype(1));
        // Drops whatever the opening showed, so that the count below belongs to the scripted
        // reply.
        rig.snacks.clear();
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        backend()->on("GET", "/api/v1/bid/offer/index", reply);
        c->fetchBidList();
        QVERIFY(bidfixture::BidRig::idle(c));
        QCOMPARE(c->list().bidList.size(), qsizetype(rows));
        // A missing current page is the sign that the paging was reset, and a kept page still has
        // one. The negation turns "has a value" into the column's "is empty".
        QCOMPARE(!c->list().bidMeta().currentPage.has_value(), emptyMeta);
        QTRY_COMPARE(rig.snacks.size(), snacks);
        if (snacks) QCOMPARE(rig.snacks.first(), QString("An unknown network error has occurred"));
    }

    void aRefusedConnectionShowsOneSnackbar() {
        // A port nobody listens on any more.
        auto* gone = new FakeBackend;
        // The server is started to obtain a port of its own, and deleting it closes that port. The
        // address is copied before the deletion because it is asked from the server object.
        QVERIFY(gone->start());
        const QString base = gone->baseUrl();
        delete gone;
        // The environment has to be changed and reloaded before the page opens, since the first
        // requests leave during the opening.
        qputenv("QUORBIT_URL_APPS", base.toUtf8());
        ConfigEnvironments::reload();
        BidController* c = rig.open();
        QVERIFY(c);
        QVERIFY(!c->list().isLoadingList());
        // Waits for the expected snackbar first, then lets the remaining work settle, then
        // compares the whole list. A second message from the failed rate load would arrive by then
        // and break the exact comparison.
        QTRY_VERIFY(rig.snacks.contains("An unknown network error has occurred"));
        QVERIFY(qbtest::settle());
        // The rate table's load is silent.
        QCOMPARE(rig.snacks, QStringList{"An unknown network error has occurred"});
    }

    // Paging must carry the other list settings along: stage 2 still asks the rejected path,
    // Finance still maps to "admin", and the typed search is still sent. The page asked for is
    // also stored, so the paging control and the rows agree.
    void pageThreeKeepsStageRoleAndSearch() {
        BidController* c = rig.open(QStringLiteral("Finance"));
        c->list().menuIndex = 2;
        c->list().searchController.current()->setText("Koperasi");
        backend()->clearRequests();
        c->fetchBidWithPagination(3);
        QVERIFY(bidfixture::BidRig::idle(c));
        const RecordedRequest r = backend()->last();
        QCOMPARE(r.path, QString("/api/v1/bid/rejected/index"));
        QCOMPARE(r.queryValue("page"), QString("3"));
        QCOMPARE(r.queryValue("q_role"), QString("admin"));
        QCOMPARE(r.queryValue("q_client_name"), QString("Koperasi"));
        QCOMPARE(c->list().bidPage(), 3);
    }

    // Two overlapping loads answered in reverse order. The newer load fills the list and ends the
    // loading flag; the older reply, arriving last, must be dropped instead of putting offer rows
    // under the rejected stage.
    void aSlowEarlierLoadNeverReplacesTheLatest() {
        BidController* c = rig.open();
        backend()->hold("GET", "/api/v1/bid/offer/index");
        backend()->hold("GET", "/api/v1/bid/rejected/index");
        c->fetchBidList();
        c->list().menuIndex = 2;
        c->fetchBidList();
        // Both requests have to be held before one is released. Index 0 is the offer list and
        // index 1 the rejected list, in the order they were sent.
        QTRY_COMPARE(backend()->heldCount(), qsizetype(2));
        backend()->release(1);  // the rejected list first
        QTRY_COMPARE(c->list().bidList.at(0).statusSub.value_or(""), QString("Rejected"));
        QVERIFY(!c->list().isLoadingList());
        backend()->release(0);
        // The late reply is expected to change nothing, so there is no value to poll for; settling
        // gives it time to arrive before the list is compared again.
        QVERIFY(qbtest::settle());
        QCOMPARE(c->list().bidList.at(0).statusSub.value_or(""), QString("Rejected"));
    }

    // Both loads ask the same path, so the flag is what tells them apart. The older reply must not
    // lower it while the newer one is pending, or the page would look ready too early.
    void theLatestLoadOwnsTheFlag() {
        BidController* c = rig.open();
        backend()->hold("GET", "/api/v1/bid/offer/index");
        c->fetchBidList();
        c->fetchBidList();
        QTRY_COMPARE(backend()->heldCount(), qsizetype(2));
        backend()->release(0);
        QVERIFY(qbtest::settle());
        QVERIFY(c->list().isLoadingList());
        // Index 0 again: the first release took the older request out of the held list, so the
        // newer one has moved to the front.
        backend()->release(0);
        QTRY_VERIFY(!c->list().isLoadingList());
    }

    // Opened plainly, the page starts in the "Offer" stage and puts no dialog over the list. This
    // is the counterpart of the link tests below, where route arguments open the report dialog.
    void withoutArgumentsNothingOpens() {
        BidController* c = rig.open();
        QCOMPARE(c->statusSub()(), QString("Offer"));
        QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/home", "/bid"}));
        QVERIFY(bidTileTexts().isEmpty());
    }

    void theBidReportLink_data() {
        QTest::addColumn<bool>("loads");
        QTest::newRow("loaded") << true;
        QTest::newRow("failed loads") << false;
    }
    void theBidReportLink() {
        // The failing row makes both the bid and the connection list answer 500. The dialog and
        // its page still have to open, because their heading and stage come from the route
        // arguments and not from the loaded bid.
        QFETCH(bool, loads);
        if (!loads) {
            backend()->onJson("GET", "/api/v1/bid/b-103/show", Json::object(), 500);
            backend()->onJson("GET", "/api/v1/lead/connection/index", Json::object(), 500);
        }
        const QVariantMap args{{"isNotif", "Bid Report"}, {"bidId", "b-103"}, {"statusSub", "Sales Revision"},
                               {"isStatusCRM", "Bid"}, {"name", "BID/2026/103 Hotel Puri Indah"}};
        BidController* c = rig.open(QStringLiteral("Administrator"), args);
        auto& nav = qb::Navigator::instance();
        QTRY_COMPARE(bidTileTexts(), (QStringList{"Survey Report", "Proposal Report"}));
        // The heading is the "name" argument word for word, which is why it can be checked in the
        // failing row too.
        QCOMPARE(bidDialogHeading(), QString("BID/2026/103 Hotel Puri Indah"));
        QCOMPARE(c->bidDetail()().id.has_value(), loads);
        // The connection list is asked once in both rows, so a failed bid load does not stop that
        // request. What differs is the result: one connection when it loads, none when it fails.
        QCOMPARE(backend()->requestsTo("/api/v1/lead/connection/index").size(), qsizetype(1));
        QCOMPARE(c->open().connectionListBid.size(), qsizetype(loads ? 1 : 0));
        QVERIFY(tapBidTile("Proposal Report"));
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        auto* page = dynamic_cast<BidDetail*>(nav.currentWidget());
        // The title follows the stage in the arguments: "Sales Revision" gives "Project", while
        // tests that open an "Offer" bid expect "Bid Offer".
        QCOMPARE(page->appBarTitle(), QString("Project"));
        // The tapped tile selects the report by index: the proposal is the second tile and so has
        // index 1, and the page shows the matching content.
        QCOMPARE(c->open().reportIndex(), 1);
        QCOMPARE(page->tabs()->objectName(), QString("ProposalReportContent"));
        QCOMPARE(nav.stackNames().mid(0, 2), (QStringList{"/home", "/bid"}));
        // A page reached through the link takes the bid list away with it: one pop leads back to
        // "/home". A page opened from a row returns to "/bid" instead.
        nav.pop();
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
    }

    void rowTitles_data() {
        QTest::addColumn<Json>("version");
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("title");
        // The version appears in the title from a number above 1: missing and 1 both give "B-7
        // Gudang Utara", 3 gives "B-7 v3 Gudang Utara". The last row checks that a bid without a
        // site leaves no trailing space.
        QTest::newRow("no version") << Json(nullptr) << true << "B-7 Gudang Utara";
        QTest::newRow("version 1") << Json(1) << true << "B-7 Gudang Utara";
        QTest::newRow("version 3") << Json(3) << true << "B-7 v3 Gudang Utara";
        QTest::newRow("version 3 without site") << Json(3) << false << "B-7 v3";
    }
    void rowTitles() {
        QFETCH(Json, version);
        QFETCH(bool, site);
        QFETCH(QString, title);
        // The "no version" row puts a JSON null under the version key, so this also checks that
        // the model accepts null there.
        Json row{{"id", "x"}, {"bid_no", "B-7"}, {"bid_version", version}};
        if (site) row["contact_address"] = Json{{"id", "a"}, {"name", "Gudang Utara"}};
        const auto datum = qb::fromJson<bid::bid_list::Datum>(row);
        QVERIFY(datum);
        QCOMPARE(BidController::rowTitle(*datum), title);
    }

    // A card tapped: the bid loaded, then its dialog; the connections once the dialog closed.
    void aRowOpensItsReports_data() {
        // The choice is the tile to tap. An empty one closes the dialog by its close button, and
        // "refused" is no tile at all: it makes the back end turn the bid down before a dialog can
        // open.
        QTest::addColumn<QString>("choice");
        QTest::newRow("proposal") << "Proposal Report";
        QTest::newRow("closed") << "";
        QTest::newRow("refused") << "refused";
    }
    void aRowOpensItsReports() {
        QFETCH(QString, choice);
        BidController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        if (choice == "refused")
            backend()->onJson("GET", "/api/v1/bid/b-101/show", Json{{"status", false}, {"message", "No"}});
        backend()->clearRequests();
        // The row's flow runs on by itself while it waits for the dialog, so the test does not
        // wait for it to end here and polls for its effects.
        c->openBidRow(0);
        if (choice == "refused") {
            QVERIFY(bidfixture::BidRig::idle(c));
            QVERIFY(qbtest::settle());
            // Nothing opened: no id or stage of the refused bid.
            QCOMPARE(c->open().bidId(), QString());
            QCOMPARE(c->isStatusCRM()(), QString());
            QVERIFY(bidTileTexts().isEmpty());
            QVERIFY(backend()->requestsTo("/api/v1/lead/connection/index").isEmpty());
            return;
        }
        QTRY_COMPARE(bidTileTexts(), (QStringList{"Survey Report", "Proposal Report"}));
        QCOMPARE(bidDialogHeading(), QString("BID/2026/101 Pabrik Utama"));
        QCOMPARE(c->open().bidId(), QString("b-101"));
        QCOMPARE(c->statusSub()(), QString("Offer"));
        QCOMPARE(c->isStatusCRM()(), QString("Bid"));
        // While the dialog is open the connections must not have been asked yet. Both ways out
        // below, closing it and choosing a tile, then lead to exactly one such request.
        QVERIFY(backend()->requestsTo("/api/v1/lead/connection/index").isEmpty());
        if (choice.isEmpty()) {
            // Closing without a choice still loads the connections, but opens no page: the stack
            // is the same as before the tap.
            nav.currentWidget()->findChild<QAbstractButton*>("dialogHeadingClose")->click();
            QTRY_COMPARE(backend()->requestsTo("/api/v1/lead/connection/index").size(), qsizetype(1));
            QCOMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
            return;
        }
        QVERIFY(tapBidTile(choice));
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        // The stage is "Offer" from the row here, which gives this title for either report.
        QCOMPARE(dynamic_cast<BidDetail*>(nav.currentWidget())->appBarTitle(), QString("Bid Offer"));
        QTRY_COMPARE(backend()->requestsTo("/api/v1/lead/connection/index").size(), qsizetype(1));
        nav.pop();
        QTRY_COMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
    }

    // Leaving the page while a decision is still being sent must not run the link's return to
    // "/home" at once. The pop shows the list, and the list is removed when the reply has come.
    void theLinkWaitsForADecisionStartedOnItsPage() {
        const QVariantMap args{{"isNotif", "Bid Report"}, {"bidId", "b-101"}, {"statusSub", "Offer"},
                               {"isStatusCRM", "Bid"}, {"name", "BID/2026/101"}};
        BidController* c = rig.open(QStringLiteral("Administrator"), args);
        auto& nav = qb::Navigator::instance();
        QTRY_COMPARE(bidTileTexts(), (QStringList{"Survey Report", "Proposal Report"}));
        QVERIFY(tapBidTile("Survey Report"));
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        QCOMPARE(dynamic_cast<BidDetail*>(nav.currentWidget())->appBarTitle(), QString("Bid Offer"));
        QCOMPARE(dynamic_cast<BidDetail*>(nav.currentWidget())->tabs()->objectName(), QString("SurveyReportContent"));
        backend()->onJson("POST", "/api/v1/bid/offer/b-101/approve", Json{{"status", true}, {"message", "OK"}});
        // The reply is scripted first and then held back, so the decision stays pending until the
        // release near the end.
        backend()->hold("POST", "/api/v1/bid/offer/b-101/approve");
        // Started and not awaited: the point is to leave the page while this call is in flight.
        c->fetchSubmitApprovedOffer();
        nav.pop();
        // Time is given for an early return to happen; the comparison after it shows that "/bid"
        // is still on the stack.
        QVERIFY(qbtest::settle());
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
        backend()->release(0);
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
    }

    // The values a bid load derives from the record.
    void derivation_data() {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // The deposit is the larger of the percentage and the minimum, as a whole number: 10
        // against 15 gives 15, and 30 against 15 gives 30. The third row shows that the fraction
        // is cut off and not rounded, since 12.90 becomes 12.
        QTest::newRow("deposit 10 < 15") << Json{{"deposit_percent", "10.00"}, {"deposit_min", "15.00"}} << "deposit" << "15";
        QTest::newRow("deposit 30 > 15") << Json{{"deposit_percent", "30.00"}, {"deposit_min", "15.00"}} << "deposit" << "30";
        QTest::newRow("deposit 12.90 > 12") << Json{{"deposit_percent", "12.90"}, {"deposit_min", "12.00"}} << "deposit" << "12";
        // The fraction is dropped here as well: 7.50 is shown as 7. The money texts in the next
        // rows lose their decimals and get a dot between thousands, so 125000000.00 becomes
        // 125.000.000.
        QTest::newRow("discount") << Json{{"discount_percent", "7.50"}} << "discount" << "7";
        QTest::newRow("total") << Json{{"total_final", "125000000.00"}} << "total" << "125.000.000";
        QTest::newRow("minimum deposit text") << Json{{"deposit_min", "1500000.00"}} << "depositMin" << "1.500.000";
        QTest::newRow("years") << Json{{"flexilease_duration_year", 7}} << "years" << "7";
        // The expected text reads as group, number of lines and total. In the first row, 1 times
        // 1000000 plus 2 times 250000 makes 1500000 over two lines, and the other group stays
        // empty.
        const Json harvest{{"id", "c-h"}, {"name", "Harvest"}};
        QTest::newRow("harvest sum")
            << Json{{"costs", Json::array({costLineOf("h1", 1, "1000000", harvest), costLineOf("h2", 2, "250000", harvest)})}}
            << "costs" << "Harvest:2:1500000 Other:0:0";
        // The category name is compared with its case, so "harvest" falls into the other costs
        // instead of being lost.
        QTest::newRow("harvest in lower case")
            << Json{{"costs", Json::array({costLineOf("h1", 1, "1000", Json{{"name", "harvest"}})})}} << "costs"
            << "Harvest:0:0 Other:1:1000";
        // A product without a sub-category also counts as another cost: 3 times 1000 gives 3000.
        QTest::newRow("no sub-category")
            << Json{{"costs", Json::array({costLineOf("o1", 3, "1000", nullptr)})}} << "costs" << "Harvest:0:0 Other:1:3000";
        // The five prices are all different, so a total that landed in the wrong group would show
        // up as a digit in the wrong place.
        QTest::newRow("every category")
            << Json{{"costs", Json::array({costLineOf("a", 1, "1", Json{{"name", "Standard Package"}}),
                                           costLineOf("b", 1, "2", Json{{"name", "Enjoy"}}),
                                           costLineOf("c", 1, "3", Json{{"name", "Store"}}),
                                           costLineOf("d", 1, "4", Json{{"name", "Accessories"}}),
                                           costLineOf("e", 1, "5", Json{{"name", "Convert"}})})}}
            << "groups" << "1 2 3 4 5";
        // A missing lead type counts as direct, and "Indirect" turns that off. The project type in
        // the row after these feeds a separate flag of its own.
        QTest::newRow("no lead type") << Json{{"lead_type", "<absent>"}} << "productDirect" << "true";
        QTest::newRow("indirect") << Json{{"lead_type", "Indirect"}} << "productDirect" << "false";
        QTest::newRow("direct project") << Json{{"project_type", "Direct"}} << "directProject" << "true";
        const Json contact = sample::bidDetail("b-101")["data"]["surveyors"][0]["contact"];
        // Of three surveyors with the same contact, the approved one alone is kept: both a waiting
        // and a rejected status keep a surveyor out.
        QTest::newRow("waiting surveyor")
            << Json{{"surveyors", Json::array({{{"id", "s1"}, {"status", "Approved"}, {"contact", contact}},
                                               {{"id", "s2"}, {"status", "Waiting"}, {"contact", contact}},
                                               {{"id", "s3"}, {"status", "Rejected"}, {"contact", contact}}})}}
            << "surveyors" << "s1";
        // The bar separates the lead engineers from the rest. Each engineer must appear on one
        // side, with the two ordinary ones in the order they were sent.
        QTest::newRow("both engineer kinds")
            << Json{{"engineers", Json::array({{{"id", "e1"}, {"type", "Lead Engineer"}},
                                               {{"id", "e2"}, {"type", "Engineer"}},
                                               {{"id", "e3"}, {"type", "Engineer"}}})}}
            << "engineers" << "e1|e2 e3";
        // A picture needs both the type "Installation" and the category "Proposed Installation".
        // The second and third pictures match one condition each and must be left out.
        QTest::newRow("installation pictures")
            << Json{{"image_installations",
                     Json::array({{{"id", "i1"}, {"type", "Installation"}, {"category", "Proposed Installation"}},
                                  {{"id", "i2"}, {"type", "Survey"}, {"category", "Proposed Installation"}},
                                  {{"id", "i3"}, {"type", "Installation"}, {"category", "Other"}}})}}
            << "pictures" << "i1";
    }
    void derivation() {
        QFETCH(Json, changes);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        BidController* c = rig.open();
        // The record is served under an id of its own, so the values checked come from this load
        // and not from a bid opened earlier.
        backend()->onJson("GET", "/api/v1/bid/x-1/show", sample::ok(bidWith(changes)));
        QVERIFY(awaitBid(c, "x-1"));
        const CrmRecordState& r = c->record();
        // The field column chooses which derived value is turned into text, which lets one table
        // cover numbers, flags and lists. A misspelt field name leaves this empty and fails
        // against the expected text.
        QString got;
        if (field == "deposit") got = QString::number(c->depositAdjustment()());
        else if (field == "discount") got = r.discountPercent.text();
        else if (field == "total") got = r.totalFinalPriceValue();
        else if (field == "depositMin") got = r.depositMin.text();
        else if (field == "years") got = QString::number(c->durationAdjustment()());
        else if (field == "costs")
            got = QString("Harvest:%1:%2 Other:%3:%4")
                      .arg(r.harvestCost.size()).arg(r.totalAmountHarvest()).arg(r.otherCost.size()).arg(r.totalAmountOther());
        else if (field == "groups")
            got = QString("%1 %2 %3 %4 %5")
                      .arg(r.totalAmountStandard()).arg(r.totalAmountEnjoy()).arg(r.totalAmountStore())
                      .arg(r.totalAmountAccessories()).arg(r.totalAmountConvert());
        else if (field == "productDirect") got = r.isProductDirect() ? "true" : "false";
        else if (field == "directProject") got = c->directProject()() ? "true" : "false";
        else if (field == "surveyors") {
            // Ids are joined with a space, so the comparison covers which entries were kept and
            // also their order.
            QStringList ids;
            for (const auto& s : r.surveyorApproved()) ids << s.id.value_or("");
            got = ids.join(' ');
        } else if (field == "engineers") {
            QStringList lead, rest;
            for (const auto& e : r.selectEngineerLead()) lead << e.id.value_or("");
            for (const auto& e : r.selectEngineer()) rest << e.id.value_or("");
            got = lead.join(' ') + '|' + rest.join(' ');
        } else if (field == "pictures") {
            QStringList ids;
            for (const auto& p : r.proposedInstallation()) ids << p.id.value_or("");
            got = ids.join(' ');
        }
        QCOMPARE(got, expected);
        // Checked for each row of the table: loading a bid must leave the current total at zero,
        // whatever the record holds.
        QCOMPARE(c->currentTotal()(), 0.0);
    }

    void documentsNewestFirstInTheirLists() {
        BidController* c = rig.open();
        // The documents arrive with the older quotation first, so the expected order proves a sort
        // by creation time. The newest one of all is a quotation of type "Proposal"; it must stay
        // out of the quotations, which take type "Lead", and out of the engineering reports.
        Json docs = Json::array({
            {{"id", "q-old"}, {"type", "Lead"}, {"category", "Quotation"}, {"created_at", "2026-01-01 08:00:00"}},
            {{"id", "q-new"}, {"type", "Lead"}, {"category", "Quotation"}, {"created_at", "2026-02-01 08:00:00"}},
            {{"id", "q-proposal"}, {"type", "Proposal"}, {"category", "Quotation"}, {"created_at", "2026-03-01 08:00:00"}},
            {{"id", "r-1"}, {"type", "Proposal"}, {"category", "Engineering Report"}, {"created_at", "2026-01-05 08:00:00"}},
        });
        backend()->onJson("GET", "/api/v1/lead/docs/b-101/index", sample::ok(docs));
        // The documents are read right after this wait, so the bid load has to include them before
        // it reports success.
        QVERIFY(awaitBid(c, "b-101"));
        QStringList quotes, reports;
        for (const auto& d : c->quatationList()()) quotes << d.id.value_or("");
        for (const auto& d : c->engineerReportFile()()) reports << d.id.value_or("");
        QCOMPARE(quotes, (QStringList{"q-new", "q-old"}));
        QCOMPARE(reports, QStringList{"r-1"});
    }

    // A reply with status true and no data counts as a successful load of an empty bid. The fields
    // derived from the previous bid must be cleared, or they would be shown under the new one.
    void noDataGivesAnEmptyBidOnly() {
        BidController* c = rig.open();
        QVERIFY(awaitBid(c, "b-101"));
        // A full bid is loaded first, and its costs and total are shown to be filled. Otherwise
        // the empty values at the end would prove nothing.
        QVERIFY(c->harvestCost()().size() > 0);
        const QString total = c->totalFinalPriceValue()();
        backend()->onJson("GET", "/api/v1/bid/x-2/show", Json{{"status", true}, {"message", "OK"}});
        QVERIFY(awaitBid(c, "x-2"));
        QVERIFY(!c->bidDetail()().id);
        QVERIFY(!c->directProject()());
        // Every field the load fills is back at its initial value.
        QCOMPARE(c->harvestCost()().size(), qsizetype(0));
        // The earlier total was copied before the second load; the line after this one confirms
        // that it had a text, so the field was really emptied.
        QCOMPARE(c->totalFinalPriceValue()(), QString());
        QVERIFY(!total.isEmpty());
    }

    // Loads a complete bid and then one without a minimum deposit, to show that each part is
    // either replaced by the new bid's own data or emptied, with nothing carried over or appended.
    void aBidWithoutMinimumDepositShowsNothingOfThePreviousOne() {
        BidController* c = rig.open();
        backend()->onJson("GET", "/api/v1/lead/docs/b-101/index",
                          sample::ok(Json::array({{{"id", "q1"}, {"type", "Lead"}, {"category", "Quotation"}}})));
        QVERIFY(awaitBid(c, "b-101"));
        QCOMPARE(c->quatationList()().size(), qsizetype(1));
        QVERIFY(!c->totalFinalPriceValue()().isEmpty());
        const Json contact = sample::bidDetail("b-101")["data"]["surveyors"][0]["contact"];
        // The surveyor, the engineer and the cost line have ids of their own, so entries left from
        // the first bid can be told apart or counted.
        backend()->onJson(
            "GET", "/api/v1/bid/x-3/show",
            sample::ok(bidWith({{"deposit_min", "<absent>"},
                                {"surveyors", Json::array({{{"id", "own"}, {"status", "Approved"}, {"contact", contact}}})},
                                {"engineers", Json::array({{{"id", "e-own"}, {"type", "Engineer"}}})},
                                {"costs", Json::array({costLineOf("own", 1, "10", Json{{"name", "Store"}})})}})));
        QVERIFY(awaitBid(c, "x-3"));
        // The overlay did not touch the total in the record, yet its text stays empty: without a
        // minimum deposit the total is not filled in.
        QCOMPARE(c->totalFinalPriceValue()(), QString());
        QCOMPARE(c->quatationList()().size(), qsizetype(0));
        QCOMPARE(c->depositAdjustment()(), 20);
        // A count of one rules out appending to the first bid's list, and the id below rules out
        // having kept the old entry.
        QCOMPARE(c->surveyorApproved()().size(), qsizetype(1));
        QCOMPARE(c->surveyorApproved()().at(0).id.value_or(""), QString("own"));
        QCOMPARE(c->selectEngineer()().size(), qsizetype(1));
        // The store total is that of the new line alone, 1 times 10, and the harvest group is
        // empty because the new bid has no such line.
        QCOMPARE(c->totalAmountStore()(), std::int64_t(10));
        QCOMPARE(c->harvestCost()().size(), qsizetype(0));
    }

    void decisions_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("menuAfter");
        // The last column is the tab shown after a taken decision. The test starts on tab 1, so
        // the finance approval is the one case that stays where it is; the others move to the
        // approved tab, 3, or the rejected tab, 2.
        QTest::newRow("approve offer") << 0 << "/api/v1/bid/offer/b-101/approve" << "Offer Approved Successful" << 3;
        QTest::newRow("reject offer") << 1 << "/api/v1/bid/offer/b-101/reject" << "Offer Rejected Successful" << 2;
        QTest::newRow("approve finance")
            << 2 << "/api/v1/bid/approval/b-101/approve"
            << "Offer Approved Finance Successful, You can see in project menu for development" << 1;
        QTest::newRow("reject finance") << 3 << "/api/v1/bid/approval/b-101/reject" << "Offer Rejected Successful" << 2;
    }
    void decisions() {
        QFETCH(int, which);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(int, menuAfter);
        BidController* c = rig.open();
        c->list().menuIndex = 1;
        // The decision's path is built from the open bid's id. Setting it directly with the
        // current ticket spares a full load, and the back end is then asked about "b-101".
        c->open().bidId.set(c->open().ticket(), "b-101");
        // The four outcomes run in turn on one controller. The taken one comes first and may move
        // the tab, which is why the later passes put the tab back to 1 before they decide.
        for (const char* outcome : {"taken", "refused", "no message", "no reply"}) {
            const QString o = QString::fromLatin1(outcome);
            rig.snacks.clear();
            backend()->clearRequests();
            if (o == "taken") backend()->onJson("POST", path, Json{{"status", true}, {"message", "OK"}});
            else if (o == "refused") backend()->onJson("POST", path, Json{{"status", false}, {"message", "Not yours"}}, 403);
            else if (o == "no message") backend()->onJson("POST", path, Json{{"status", false}});
            else backend()->onJson("POST", path, Json::object(), 500);
            // The first pass already stands on tab 1 from the setup above the loop.
            if (o != "taken") c->list().menuIndex = 1;
            // The decision is taken from page 2 of a search.
            c->list().bidPage = 2;
            c->list().searchController.current()->setText(QStringLiteral("Gudang"));
            const BidDecision d = decide(c, which);
            QVERIFY(bidfixture::BidRig::idle(c));
            QCOMPARE(d.taken, o == "taken");
            // The paths are kept in sending order, since the order of the requests is part of what
            // is checked.
            QStringList paths;
            for (const auto& r : backend()->requests()) paths << r.path;
            if (o == "taken") {
                // After the decision itself the bid is loaded again, and the list comes last. The
                // middle is left unchecked because the bid load sends further requests of its own.
                QCOMPARE(paths.mid(0, 2), (QStringList{path, "/api/v1/bid/b-101/show"}));
                QCOMPARE(paths.last(), QString(menuAfter == 3   ? "/api/v1/bid/approval/index"
                                               : menuAfter == 2 ? "/api/v1/bid/rejected/index"
                                                                : "/api/v1/bid/revised/index"));
                QCOMPARE(c->list().menuIndex(), menuAfter);
                // Another tab starts as a menu choice does: page 1, search cleared; a decision
                // that keeps the tab keeps both.
                const bool moved = menuAfter != 1;
                // The request shows what was asked of the back end, and the checks after it show
                // what the page holds. Both are needed: a cleared search box with the old text
                // still sent would list the wrong rows.
                const RecordedRequest list = backend()->requests().last();
                QCOMPARE(list.queryValue("page"), QString(moved ? "1" : "2"));
                QCOMPARE(list.queryValue("q_client_name"), QString(moved ? "" : "Gudang"));
                QCOMPARE(c->list().bidPage(), moved ? 1 : 2);
                QCOMPARE(c->list().searchController.text(), QString(moved ? "" : "Gudang"));
                QTRY_COMPARE(rig.snacks, QStringList{text});
            } else {
                // A decision that was not taken sends nothing after the POST, so the bid and the
                // list are not loaded again, and the tab, page and search stay as the user left
                // them.
                QCOMPARE(paths, QStringList{path});
                QCOMPARE(c->list().menuIndex(), 1);
                QCOMPARE(c->list().bidPage(), 2);
                QCOMPARE(c->list().searchController.text(), QString("Gudang"));
                QTRY_COMPARE(rig.snacks.size(), 1);
                QCOMPARE(rig.snacks.first(),
                         o == "refused" ? QString("Not yours") : QString("An unknown network error has occurred"));
                // The returned message holds the server's own text alone. For a reply without one
                // it is empty, although the snackbar shows the general text.
                QCOMPARE(d.message, o == "refused" ? QString("Not yours") : QString());
            }
        }
    }

private:
    // Runs the bid load to its end from ordinary test code by waiting until the flag is set. The
    // result is false both when the load reports failure and when the time runs out.
    static bool awaitBid(BidController* c, const QString& id) {
        bool done = false, ok = false;
        // The closure is a named local because the coroutine reaches its captures through it. A
        // temporary closure would be gone by the time the load resumes.
        auto run = [&]() -> QCoro::Task<> {
            ok = co_await c->fetchBidDetail(id);
            done = true;
        };
        auto t = run();
        // The wait has to stand on the left: the result of the load is read after the coroutine
        // has finished.
        return qbtest::waitFor([&] { return done; }, 5000) && ok;
    }
    static BidDecision decide(BidController* c, int which) {
        // The optional doubles as the finished flag: it stays empty until the awaited decision has
        // been assigned, so no separate boolean is needed.
        std::optional<BidDecision> out;
        auto run = [&]() -> QCoro::Task<> {
            // The numbers are those of the first column in the decisions table; 3, the finance
            // rejection, is handled by the default branch.
            switch (which) {
            case 0: out = co_await c->fetchSubmitApprovedOffer(); break;
            case 1: out = co_await c->fetchSubmitRejectedOffer(); break;
            case 2: out = co_await c->fetchSubmitApprovedFinance(); break;
            default: out = co_await c->fetchSubmitRejectedFinance(); break;
            }
        };
        auto t = run();
        qbtest::waitFor([&] { return out.has_value(); }, 5000);
        // When the time runs out, a default decision is returned, and the caller's comparisons
        // then report the failure.
        return out.value_or(BidDecision{});
    }
};

QB_TEST(BidControllerTest)
#include "bid_controller_test.moc"
