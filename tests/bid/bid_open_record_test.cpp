// Opening another bid: a late reply of the bid open before (each list of its reports, its report
// files, its building's detail, "Others" and calculation, its connections as the bid service
// reads them) never shows under the bid open now, whether it lands before or after that bid's own
// load and whether that load fails; and what goes out afterwards names the bid open now. A late
// detail of a bid tapped before opens nothing; a decision on the bid before still says its outcome;
// a reply that lands after the screen was left does nothing.
#include "bid_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "late_replies.h"
#include "presentation/bid/controllers/bid_record_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>

using qb::Json;
using latereplies::Load;

namespace {

const QString kBidA = QStringLiteral("b-101");
const QString kBidB = QStringLiteral("b-102");

QList<Load<BidController>> bidLoads() {
    auto out = latereplies::recordLoads<BidController>();
    const Load<BidController> crm = out.at(2);
    out << Load<BidController>{"bid connections", crm.path, crm.asks, crm.reply,
                               [](BidController& c, QString) -> QCoro::Task<> { co_await c.fetchContectionListBid(); },
                               [](BidController& c) { return latereplies::idsOf(c.open().connectionListBid); }};
    return out;
}

bool asksConnectionsOf(const RecordedRequest& r, const QString& id) {
    return r.path == u"/api/v1/lead/connection/index" && r.queryValue("q_lead_id") == id;
}

}  // namespace

class BidOpenRecordTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;

    static int rowOf(BidController* c, const QString& id) {
        for (int i = 0; i < c->list().bidList.size(); ++i)
            if (c->list().bidList.at(i).id == id) return i;
        return -1;
    }

    // "/bid" with every sample bid in its list.
    BidController* openOnEveryBid() {
        BidController* c = rig.open();
        rig.backend->onJson("GET", "/api/v1/bid/offer/index", sample::bidList("all"));
        awaitTask(c->fetchBidList());
        return c;
    }

    // What follows A: B opened as its card does, B's card whose load fails, or the screen left.
    void thenB(BidController* c, const QString& then) {
        if (then == "B loads") {
            openCard(c, kBidB);
        } else if (then == "B fails") {
            rig.backend->onJson("GET", "/api/v1/bid/" + kBidB + "/show", Json::object(), 500);
            c->openBidRow(rowOf(c, kBidB));
            QVERIFY(bidfixture::BidRig::idle(c));
        } else {
            qb::Navigator::instance().offAllNamed("/home");
            QTRY_VERIFY(!qb::Registry::instance().find<BidController>());
        }
    }

    // Opens bid `id` as its card does, then closes the report dialog (which loads its connections).
    void openCard(BidController* c, const QString& id) {
        const int row = rowOf(c, id);
        QVERIFY(row >= 0);
        auto& nav = qb::Navigator::instance();
        const auto asked = [this, id] {
            qsizetype n = 0;
            for (const auto& r : rig.backend->requests()) n += asksConnectionsOf(r, id);
            return n;
        };
        const qsizetype before = asked();
        c->openBidRow(row);
        QAbstractButton* close = nullptr;
        QTRY_VERIFY((close = nav.currentWidget() ? nav.currentWidget()->findChild<QAbstractButton*>("dialogHeadingClose")
                                                 : nullptr));
        QCOMPARE(c->bidDetail()().id.value_or(""), id);
        close->click();
        QTRY_COMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
        QTRY_VERIFY(asked() > before);
    }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void aLateReplyOfTheBidBefore_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("otherFails");
        QTest::addColumn<bool>("lateLast");
        const auto loads = bidLoads();
        for (int i = 0; i < loads.size(); ++i)
            for (bool fails : {false, true})
                for (bool last : {false, true})
                    QTest::newRow(qPrintable(QString("%1, B %2, A %3 B's load")
                                                 .arg(loads.at(i).name, fails ? "fails" : "loads", last ? "after" : "before")))
                        << i << fails << last;
    }
    void aLateReplyOfTheBidBefore() {
        QFETCH(int, index);
        QFETCH(bool, otherFails);
        QFETCH(bool, lateLast);
        const Load<BidController> load = bidLoads().at(index);
        FakeBackend& backend = *rig.backend;
        BidController* c = openOnEveryBid();
        const qsizetype sent = latereplies::lateReplyRound<BidController>(
            backend, *c, load, kBidA, kBidB, otherFails, lateLast, [this, c](const QString& id) { openCard(c, id); });
        if (QTest::currentTestFailed()) return;

        // A decision now is on B, and nothing that goes out names A.
        const QString approve = "/api/v1/bid/offer/" + kBidB + "/approve";
        backend.onJson("POST", approve, Json{{"status", true}, {"message", "OK"}});
        QVERIFY(awaitTask(c->fetchSubmitApprovedOffer()).taken);
        QCOMPARE(c->bidDetail()().id.value_or(""), kBidB);
        latereplies::nothingNames(backend, sent, kBidA);
        QCOMPARE(backend.requestsTo(approve).size(), qsizetype(1));
    }

    // A's card tapped and its detail held; then B's card, whose load comes good or fails, or the
    // screen left: A's late detail opens nothing, shows nothing and asks nothing more.
    void aLateDetailOfTheBidBefore_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("B loads") << "B loads";
        QTest::newRow("B fails") << "B fails";
        QTest::newRow("controller gone") << "gone";
    }
    void aLateDetailOfTheBidBefore() {
        QFETCH(QString, then);
        FakeBackend& backend = *rig.backend;
        BidController* c = openOnEveryBid();
        auto& nav = qb::Navigator::instance();
        backend.hold("GET", "/api/v1/bid/" + kBidA + "/show");
        c->openBidRow(rowOf(c, kBidA));
        QTRY_COMPARE(backend.heldCount(), qsizetype(1));
        backend.stopHolding();
        thenB(c, then);
        if (QTest::currentTestFailed()) return;
        const qsizetype sent = backend.requests().size();
        backend.release(0);
        QVERIFY(qbtest::settle());
        latereplies::nothingNames(backend, sent, kBidA);
        QVERIFY(!nav.isDialog(nav.currentRouteId()));
        if (then == "gone") return;
        QVERIFY(bidfixture::BidRig::idle(c));
        const bool opened = then == "B loads";
        QCOMPARE(c->bidDetail()().id.value_or(""), opened ? kBidB : QString());
        QCOMPARE(c->open().bidId(), opened ? kBidB : QString());
        QCOMPARE(c->statusSub()(), QString(opened ? "Proposal Revision" : "Offer"));
        QCOMPARE(c->isStatusCRM()(), QString(opened ? "Bid" : ""));
    }

    // A decision on A from its page, held; the page left and B opened (its load good or failed),
    // or the screen left: A's decision still says its outcome; its stage and reload reach A only
    // while A is still the bid open.
    void aDecisionOnTheBidBefore_data() { aLateDetailOfTheBidBefore_data(); }
    void aDecisionOnTheBidBefore() {
        QFETCH(QString, then);
        FakeBackend& backend = *rig.backend;
        BidController* c = openOnEveryBid();
        auto& nav = qb::Navigator::instance();
        openCard(c, kBidA);
        if (QTest::currentTestFailed()) return;
        c->openBidPage(0);
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        const QString approve = "/api/v1/bid/offer/" + kBidA + "/approve";
        backend.onJson("POST", approve, Json{{"status", true}, {"message", "OK"}});
        backend.hold("POST", approve);
        nav.currentWidget()->findChild<QAbstractButton*>("bidApprove")->click();
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        nav.currentWidget()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_COMPARE(backend.heldCount(), qsizetype(1));
        backend.stopHolding();
        nav.pop();
        QTRY_COMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
        thenB(c, then);
        if (QTest::currentTestFailed()) return;
        rig.snacks.clear();
        const qsizetype sent = backend.requests().size();
        backend.release(0);
        QTRY_VERIFY(rig.snacks.contains("Offer Approved Successful"));
        QVERIFY(qbtest::settle());
        if (then == "gone") {
            latereplies::nothingNames(backend, sent, kBidA);
            return;
        }
        QVERIFY(bidfixture::BidRig::idle(c));
        if (then == "B loads") {
            latereplies::nothingNames(backend, sent, kBidA);
            QCOMPARE(c->bidDetail()().id.value_or(""), kBidB);
            QCOMPARE(c->statusSub()(), QString("Proposal Revision"));
        } else {
            // A is still the bid open: it is reloaded and takes the stage its decision set.
            QCOMPARE(backend.requestsTo("/api/v1/bid/" + kBidA + "/show").size(), qsizetype(2));
            QCOMPARE(c->bidDetail()().id.value_or(""), kBidA);
            QCOMPARE(c->statusSub()(), QString("Approval"));
        }
    }

    // A load of the open bid or of the screen held, then the screen left: its late reply writes
    // nothing, opens nothing and asks nothing more.
    void aLateReplyAfterTheScreenLeft_data() {
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("path");
        QTest::newRow("link detail") << "link detail" << "/api/v1/bid/" + kBidA + "/show";
        QTest::newRow("bid connections") << "bid connections" << "/api/v1/lead/connection/index";
        QTest::newRow("report files") << "report files" << "/api/v1/lead/docs/" + kBidA + "/index";
        QTest::newRow("rates") << "rates" << "/api/v1/flexilease_rate/index";
    }
    void aLateReplyAfterTheScreenLeft() {
        QFETCH(QString, load);
        QFETCH(QString, path);
        FakeBackend& backend = *rig.backend;
        auto& nav = qb::Navigator::instance();
        backend.hold("GET", path);
        QCoro::Task<> late;
        if (load == "link detail") {
            // Opened as the fixture does, without waiting for the held load.
            bidfixture::signInAs(QStringLiteral("Administrator"));
            nav.offAllNamed("/home");
            nav.toNamed("/bid", {{"isNotif", "Bid Report"}, {"bidId", kBidA}, {"statusSub", "Offer"},
                                 {"isStatusCRM", "Bid"}, {"name", "BID/2026/101"}});
        } else {
            BidController* c = openOnEveryBid();
            c->open().bidId.set(c->open().ticket(), kBidA);
            // The rates are the screen's start's own load.
            if (load == "bid connections") late = c->fetchContectionListBid();
            else if (load == "report files") late = c->fetchDocumentList(kBidA);
        }
        QTRY_COMPARE(backend.heldCount(), qsizetype(1));
        backend.stopHolding();
        nav.offAllNamed("/home");
        QTRY_VERIFY(!qb::Registry::instance().find<BidController>());
        const qsizetype sent = backend.requests().size();
        backend.release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(backend.requests().size(), sent);
        QCOMPARE(nav.stackNames(), QStringList{"/home"});
    }

    // A map link, its dialog closed with its X, then a card's report page: going back leaves the
    // user on "/bid".
    void aClosedLinkDialogLeavesCardsOnTheScreen() {
        const QVariantMap args{{"isNotif", "Bid Report"}, {"bidId", kBidA}, {"statusSub", "Offer"},
                               {"isStatusCRM", "Bid"}, {"name", "BID/2026/101"}};
        auto& nav = qb::Navigator::instance();
        BidController* c = rig.open(QStringLiteral("Administrator"), args);
        QAbstractButton* close = nullptr;
        QTRY_VERIFY((close = nav.currentWidget() ? nav.currentWidget()->findChild<QAbstractButton*>("dialogHeadingClose")
                                                 : nullptr));
        QVERIFY(c->linkRouteId() != 0);
        close->click();
        QTRY_COMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
        c->openBidRow(0);
        QTRY_VERIFY((close = nav.currentWidget() ? nav.currentWidget()->findChild<QAbstractButton*>("dialogHeadingClose")
                                                 : nullptr));
        QCOMPARE(c->linkRouteId(), 0);
        auto* tile = nav.currentWidget()->findChild<Subcategory*>("recordEntry Survey Report");
        QVERIFY(tile);
        tile->button()->click();
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        nav.pop();
        latereplies::afterTheOpenersTurns();
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
    }
};

QB_TEST(BidOpenRecordTest)
#include "bid_open_record_test.moc"
