// Opening another bid: a late reply of the bid open before (each list of its reports, its report
// files, its building's detail, "Others" and calculation, its connections as the bid service
// reads them) never shows under the bid open now, whether it lands before or after that bid's own
// load and whether that load fails; and what goes out afterwards names the bid open now.
#include "bid_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "late_replies.h"
#include "presentation/bid/controllers/bid_open_state.h"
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

    // Opens bid `id` as its card does, then closes the report dialog (which loads its connections).
    void openCard(BidController* c, const QString& id) {
        int row = -1;
        for (int i = 0; i < c->list().bidList.size(); ++i)
            if (c->list().bidList.at(i).id == id) row = i;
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
        BidController* c = rig.open();
        backend.onJson("GET", "/api/v1/bid/offer/index", sample::bidList("all"));
        awaitTask(c->fetchBidList());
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
