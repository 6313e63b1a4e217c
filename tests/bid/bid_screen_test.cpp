// The bid screen: its stage menu, the busy back arrow and the waiting veil over the body.
#include "bid_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/bid/card_menu_bid.h"
#include "infrastructure/component/organism/bid/organism_bid.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "test_registry.h"

class BidScreenTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;

    static BidScreen* screen() { return qobject_cast<BidScreen*>(qb::Navigator::instance().currentWidget()); }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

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
        c->list().searchController.current()->setText("Sinar");
        c->list().bidPage = 4;
        TextEditingController* before = c->list().searchController.current();
        backend()->clearRequests();
        auto* item = s->body()->menu()->findChild<MenuItem*>("bidMenu " + entry);
        QVERIFY(item);
        item->click();
        QCOMPARE(c->list().menuIndex(), index);
        QCOMPARE(c->statusSub()(), stage);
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

    void backWaitsForTheLoads_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("list") << "/api/v1/bid/offer/index";
        QTest::newRow("detail") << "/api/v1/bid/b-101/show";
    }
    void backWaitsForTheLoads() {
        QFETCH(QString, held);
        BidController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        backend()->hold("GET", held);
        if (held.contains("show")) c->fetchBidDetail("b-101");
        else c->fetchBidList();
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        QVERIFY(screen()->appBar()->isLoading());
        const bool detail = held.contains("show");
        QCOMPARE(screen()->body()->veil() != nullptr, detail);
        QCOMPARE(screen()->body()->menu()->isEnabled(), !detail);
        nav.back();
        nav.escape();
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/bid"}));
        backend()->release(0);
        QVERIFY(bidfixture::BidRig::idle(c));
        QTRY_VERIFY(!screen()->body()->veil());
        QVERIFY(screen()->body()->menu()->isEnabled());
        QVERIFY(!screen()->appBar()->isLoading());
        nav.back();
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
    }

private:
    FakeBackend* backend() { return rig.backend; }
};

QB_TEST(BidScreenTest)
#include "bid_screen_test.moc"
