/*
 * Drives the system data screen against a scripted server that can hold replies back, to check
 * what an answer does once its record or its controller is gone. The tests follow one path: hold a
 * matching request, start the load, wait until the server reports it held, then move on, release
 * the reply and compare the controller's state. The wait for the held count matters, because
 * release(0) needs a reply that is already held. The rig is started and stopped around each test.
 */
#include "settle.h"
#include "systemdata_screen_fixture.h"
#include "test_registry.h"

#include <QPointer>

namespace {

const QString kHarvestDay = QStringLiteral("/api/v1/chart/harvest/day");
const QString kProjects = QStringLiteral("/api/v1/list-projects");

// Project A's harvest: five columns summing to 50; B's: two summing to 20.
Json sdoHarvestOf(const QString& site) {
    // Any site but "A" gets B's figures. Header and columns agree, 5 x 10 = 50 and 2 x 10 = 20,
    // and sum, ratio and column count all differ between the two, so a chart of the wrong site
    // shows in each of them.
    const bool a = site == u"A";
    Json chart = Json::array();
    for (int i = 0; i < (a ? 5 : 2); ++i) chart.push_back({{"dateTime", "t"}, {"dataKwh", 10}});
    return {{"success", true}, {"data", {{"header", {{"harvest_ratio", a ? 0.5 : 0.2}, {"sum_harvest", a ? 50 : 20}}}, {"chart", chart}}}};
}

bool sdoHarvestAsked(const RecordedRequest& r, const QString& site) {
    return r.path == kHarvestDay && r.queryValue("site_name") == site;
}

}  // namespace

// What a late reply of the project or customer reference left may touch on "/systemdata": nothing.
// A customer reference's tap shows the screen's veil while its projects load.
class SystemdataOpenRecordTest : public QObject {
    Q_OBJECT
    SystemdataScreenRig rig;

    // Null while another kind of page is on top, so waiting for a non-null screen() also waits for
    // the return to the list.
    SystemdataScreen* screen() const { return qobject_cast<SystemdataScreen*>(qb::Navigator::instance().currentWidget()); }

private slots:
    void init() { QVERIFY(rig.start()); }
    // Runs after a failed check too, when a reply may still be held. Holding stops first, so that
    // a request arriving during the release isn't caught again; the rig goes last, as both calls
    // need its server.
    void cleanup() {
        rig.servers->live->stopHolding();
        rig.servers->live->releaseAll();
        rig.stop();
    }

    void tapWaitsUnderTheVeil_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("projects answered") << true;
        QTest::newRow("projects failed") << false;
    }
    // From the tap to the page the list is veiled; the page opens once the projects answered,
    // with them or, when their load failed, without.
    void tapWaitsUnderTheVeil() {
        QFETCH(bool, answered);
        SystemdataController* c = rig.open();
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        QVERIFY(screen() && !screen()->veil());
        if (!answered) rig.servers->live->onJson("GET", kProjects, Json::object(), 500);
        rig.servers->live->hold("GET", kProjects);
        sdsClickRow(sdsFind<QListView>("systemDataCustomerList"), 0);
        // Checked before any wait for the server: flag and veil must already be up when the click
        // returns.
        QVERIFY(c->isOpeningReference());
        QVERIFY(screen()->veil());
        QTRY_COMPARE(rig.servers->live->heldCount(), 1);
        QVERIFY(screen()->veil());
        QCOMPARE(nav.depth(), depth);
        rig.servers->live->release(0);
        QTRY_VERIFY(sdsFind("SystemDataMenuDetailView"));
        QCOMPARE(nav.depth(), depth + 1);
        QVERIFY(!c->isOpeningReference());
        QCOMPARE(c->reference.listPR.size(), answered ? 2 : 0);
        QVERIFY(nav.pop());
        QTRY_VERIFY(screen());
        QVERIFY(!screen()->veil());
    }

    // The controller gone while a tap waits: nothing opens, and the wait ends with it.
    void controllerGoneWhileATapWaits() {
        SystemdataController* c = rig.open();
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        rig.servers->live->hold("GET", kProjects);
        // A QCoro task starts running at the call, so the request goes out without an await.
        QCoro::Task<> tap = c->openCustomerReference(c->listCRFilter.at(0));
        QTRY_COMPARE(rig.servers->live->heldCount(), 1);
        // QPointer turns null when the object is destroyed, so the removal can be watched without
        // touching c, which dangles afterwards and must not be used.
        QPointer<SystemdataController> gone = c;
        qb::Registry::instance().remove<SystemdataController>();
        QTRY_VERIFY(!gone);
        // Checked before the release, so it is the controller's end that lifts the veil and not
        // the reply.
        QVERIFY(!screen()->veil());
        rig.servers->live->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(nav.depth(), depth);
    }

    void lateChartOfTheProjectLeft_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("B's charts load, A's comes after") << "B good";
        QTest::newRow("B's charts fail, A's comes after") << "B fails";
        QTest::newRow("A's comes before B's charts") << "A first";
        QTest::newRow("controller gone") << "gone";
    }
    // Project A's harvest held; project B opened on the same page and shown as charts: A's
    // reply, whenever it comes, shows nothing under B.
    void lateChartOfTheProjectLeft() {
        QFETCH(QString, then);
        auto* live = rig.servers->live.get();
        // The handler copies "then", since the server keeps it and may call it after this
        // function's locals are gone.
        live->onHandler("GET", kHarvestDay, [then](const RecordedRequest& r) {
            if (then == u"B fails" && r.queryValue("site_name") == u"B") return ScriptedReply::json(Json{{"success", false}});
            return ScriptedReply::json(sdoHarvestOf(r.queryValue("site_name")));
        });
        SystemdataController* c = rig.openProjectCharts();
        QVERIFY(c);
        QCOMPARE(c->project.projectId(), QString("A"));
        // A's 50 must be there first; otherwise the zeros checked after the switch to B would
        // prove nothing.
        QCOMPARE(c->chart.sumHarvest(), 50.0);
        // Set after the first load and for A's harvest alone, so the second request below is
        // caught while B's pass. stopHolding lets later requests through but leaves the caught one
        // waiting for release(0).
        live->hold([](const RecordedRequest& r) { return sdoHarvestAsked(r, "A"); });
        QCoro::Task<> late = c->showChart(1);
        QTRY_COMPARE(live->heldCount(), 1);
        live->stopHolding();
        if (then == u"gone") {
            // The route left: its pages first, then its controller.
            QPointer<SystemdataController> gone = c;
            qb::Navigator::instance().offAllNamed("/home");
            qb::Registry::instance().remove<SystemdataController>();
            QTRY_VERIFY(!gone);
            live->release(0);
            QVERIFY(qbtest::settle());
            return;
        }
        sdsClickRow(sdsFind<QListView>("systemDataProjectList"), 1);
        QTRY_VERIFY(c->isStream() && c->project.projectId() == u"B");
        // Nothing of A's charts is left under B.
        QCOMPARE(c->chart.sumHarvest(), 0.0);
        QVERIFY(c->chart.chartHarvestKwh.isEmpty());
        if (then == u"A first") {
            // A's reply lands while B is open but before B's charts are asked for. Awaiting the
            // task lets the code behind the reply finish before the zeros are checked again.
            live->release(0);
            awaitTask(std::move(late));
            QCOMPARE(c->chart.sumHarvest(), 0.0);
            QVERIFY(c->chart.chartHarvestKwh.isEmpty());
        }
        QCoro::Task<> charts = c->showChartsMode();
        awaitTask(std::move(charts));
        if (then != u"A first") {
            // B's load has ended by now, so a stale write would come last and stay visible: 50
            // instead of 20, or 50 instead of 0 where B failed.
            live->release(0);
            awaitTask(std::move(late));
            QVERIFY(qbtest::settle());
        }
        QVERIFY(!c->chart.isRefreshChart());
        const bool failed = then == u"B fails";
        QCOMPARE(c->chart.sumHarvest(), failed ? 0.0 : 20.0);
        QCOMPARE(c->chart.chartHarvestKwh.size(), failed ? 0 : 2);
        QCOMPARE(c->chart.harvestRatio(), failed ? 0.0 : 0.2);
    }

    void lateProjectsOfTheReferenceLeft_data() {
        QTest::addColumn<bool>("bFails");
        QTest::newRow("B's projects load") << false;
        QTest::newRow("B's projects fail") << true;
    }
    // Customer reference A's projects held, B tapped: A's list never shows on B's page.
    void lateProjectsOfTheReferenceLeft() {
        QFETCH(bool, bFails);
        auto* live = rig.servers->live.get();
        live->onHandler("GET", kProjects, [bFails](const RecordedRequest& r) {
            if (r.queryValue("company") == u"b-co")
                return bFails ? ScriptedReply::json(Json::object(), 500)
                              : ScriptedReply::json(Json{{"success", true}, {"data", {{{"project_id", "PVB"}, {"project_name", "B"}}}}});
            return ScriptedReply::json(Json{{"success", true},
                                            {"data", {{{"project_id", "PVA"}, {"project_name", "A"}}, {{"project_name", "A2"}}}}});
        });
        SystemdataController* c = rig.open();
        QVERIFY(c);
        SystemdataController::CustomerReference a, b;
        a.company = "a-co";
        a.siteName = "Site A";
        b.company = "b-co";
        b.siteName = "Site B";
        // The company decides both which list the handler returns and which request is held, so
        // B's tap is never caught.
        live->hold([](const RecordedRequest& r) { return r.path == kProjects && r.queryValue("company") == u"a-co"; });
        QCoro::Task<> tapA = c->openCustomerReference(a);
        QTRY_COMPARE(live->heldCount(), 1);
        live->stopHolding();
        QCoro::Task<> tapB = c->openCustomerReference(b);
        QTRY_VERIFY(sdsFind("SystemDataMenuDetailView"));
        live->release(0);
        // The overtaken tap must still run to its end; awaiting it makes sure the checks see
        // whatever it did.
        awaitTask(std::move(tapA));
        QVERIFY(qbtest::settle());
        QCOMPARE(c->reference.siteNameCR(), QString("Site B"));
        QCOMPARE(c->reference.companyPR(), QString("b-co"));
        QStringList names;
        // A row without a name becomes an empty string instead of being dropped, so surplus rows
        // fail the comparison too.
        for (const auto& row : c->reference.listPR()) names << row.projectName.value_or(QString());
        QCOMPARE(names, bFails ? QStringList{} : QStringList{"B"});
        QVERIFY(qb::Navigator::instance().pop());
        awaitTask(std::move(tapB));
        // The page left takes its list with it.
        QVERIFY(c->reference.listPR.isEmpty());
        QVERIFY(!c->timerList);
    }
};

QB_TEST(SystemdataOpenRecordTest)
#include "systemdata_open_record_test.moc"
