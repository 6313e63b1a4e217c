// The bid controller against the demo back end, as scripts/run serves it: the stage lists, a bid
// with its reports, the decisions moving a bid for the run and a role outside the deciders
// refused.
#include "patience.h"
#include "bid_fixture.h"
#include "demo_data.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "test_registry.h"

#include <QSet>

namespace {

using bidfixture::signInToDemo;

template <class T>
std::optional<T> runDemoTask(QCoro::Task<T> task) {
    std::optional<T> out;
    auto runner = [&]() -> QCoro::Task<> { out = co_await std::move(task); };
    auto t = runner();
    (void)qbtest::waitFor([&] { return out.has_value(); }, 5000);
    return out;
}

}  // namespace

class BidDemoTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;

    BidController* openAs(const QString& role, const QString& slug, const QString& id) {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        if (!signInToDemo(role, slug, id)) return nullptr;
        nav.toNamed("/bid");
        auto* c = qb::Registry::instance().find<BidController>();
        if (c) bidfixture::BidRig::idle(c);
        return c;
    }

private slots:
    void init() {
        QVERIFY(rig.start(this));
        installDemoData(*rig.backend);
    }
    void cleanup() { rig.stop(); }

    void aBidThroughItsStages() {
        BidController* c = openAs("Finance", "finance", "2");
        QVERIFY(c);
        QVERIFY(c->list().bidList.size() > 0);
        QVERIFY(runDemoTask(c->fetchBidDetail("b-101")).value_or(false));
        // The bid opened with its id; its stage and kind as a card gives them.
        QCOMPARE(c->open().bidId(), QString("b-101"));
        c->open().statusSub.set(c->open().ticket(), "Offer");
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        QVERIFY(c->harvestCost()().size() > 0);
        QVERIFY(c->quatationList()().size() > 0);
        QVERIFY(c->selectEngineer()().size() > 0 && c->selectEngineerLead()().size() > 0);
        // Finance does not decide on an offer.
        rig.snacks.clear();
        const auto refused = runDemoTask(c->fetchSubmitApprovedOffer());
        QVERIFY(refused && !refused->taken);
        QTRY_COMPARE(rig.snacks, QStringList{"Your role may not take this decision on the bid."});

        c = openAs("Sales Veltaro", "sales-veltaro", "4");
        c->open().bidId.set(c->open().ticket(), "b-101");
        const auto taken = runDemoTask(c->fetchSubmitApprovedOffer());
        QVERIFY(taken && taken->taken);
        QVERIFY(bidfixture::BidRig::idle(c));
        QCOMPARE(c->list().menuIndex(), 3);
        QCOMPARE(c->bidDetail()().statusSub.value_or(""), QString("Approval"));
        QStringList ids;
        for (const auto& row : c->list().bidList()) ids << row.id.value_or("");
        QVERIFY(ids.contains("b-101"));

        c = openAs("Finance", "finance", "2");
        c->open().bidId.set(c->open().ticket(), "b-101");
        const auto financed = runDemoTask(c->fetchSubmitApprovedFinance());
        QVERIFY(financed && financed->taken);
        QVERIFY(bidfixture::BidRig::idle(c));
        QCOMPARE(c->bidDetail()().status.value_or(""), QString("Project"));
    }

    // Every stage list of the back office runs past one page, with versions 1 and 3 and bids
    // with and without address; the sales account's rejected list starts empty.
    void theStageListsOfTheDemo() {
        BidController* c = openAs("Administrator", "administrator", "1");
        QVERIFY(c);
        for (int tab = 0; tab < BidController::kStageCount; ++tab) {
            c->selectMenu(tab);
            QVERIFY(bidfixture::BidRig::idle(c));
            QCOMPARE(c->list().bidList.size(), qsizetype(50));
            QVERIFY(c->list().bidMeta().total.value_or(0) > 50);
            QSet<qint64> versions;
            bool withSite = false, withoutSite = false;
            for (const auto& row : c->list().bidList()) {
                versions.insert(row.bidVersion.value_or(0));
                (row.contactAddress ? withSite : withoutSite) = true;
            }
            QVERIFY(versions.contains(1) && versions.contains(3));
            QVERIFY(withSite && withoutSite);
            c->fetchBidWithPagination(2);
            QVERIFY(bidfixture::BidRig::idle(c));
            QVERIFY(c->list().bidList.size() > 0);
            QCOMPARE(c->list().bidMeta().currentPage.value_or(0), 2);
        }
        c = openAs("Sales", "sales", "3");
        QVERIFY(c);
        QVERIFY(c->list().bidList.size() > 0);
        c->selectMenu(2);
        QVERIFY(bidfixture::BidRig::idle(c));
        QVERIFY(c->list().bidList.isEmpty());
    }

};

QB_TEST(BidDemoTest)
#include "bid_demo_test.moc"
