/*
 * Checks the CRM controller as a whole: what it holds before and after its start, how the
 * signed-in role shapes its requests, and how its lists react to refused, empty, late or failed
 * replies. Most tests sign in a user, put a controller into the registry, which runs its start-up
 * loads, and then read its state objects and the requests the fake backend has recorded. Those
 * loads run on their own, so tests wait for them before they clear the record or change an answer.
 * Tests that go through the navigator get their controller from the registry instead.
 */
#include "crm_fixture.h"
#include "platform/alerts.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTcpServer>

using qb::Json;
using namespace crmfixture;

class CrmControllerTest : public QObject {
    Q_OBJECT
    Rig rig;
    FakeBackend* backend = nullptr;

    // Signing in comes first because the controller reads the user in onInit, which runs as part
    // of the put; a later sign-in would not change its role.
    CrmController* start(const QString& role = QStringLiteral("Administrator")) {
        signIn(role);
        return qb::Registry::instance().put(new CrmController);
    }
    static QStringList firstIds(const CrmController* c) {
        QStringList ids;
        // A row without an id gives an empty text, so positions in the result match the rows.
        for (const auto& r : c->leads().leadList()) ids << r.id.value_or(QString());
        return ids;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    void constructionSetsInitialValuesAndLoadsNothing() {
        // Built outside the registry, so onInit does not run and only the constructor's values are
        // visible.
        CrmController c;
        QCOMPARE(c.bids().depositAdjustment(), 20);
        QCOMPARE(c.bids().durationAdjustment(), 20);
        QCOMPARE(c.leads().leadPage(), 1);
        QCOMPARE(c.bids().bidPage(), 1);
        QCOMPARE(c.projects().paggingProjectList(), 1);
        QCOMPARE(c.yearlyEnjoy().isCalender(), 1);
        QCOMPARE(c.menu().menuIndex(), 0);
        QVERIFY(c.shared().userRole().isEmpty());
        // The tab controllers are made in onInit, not in the constructor; until then this pointer
        // is null.
        QVERIFY(!c.controllerSurvey());
        // Pending events are worked off before the check, so that a request started by the
        // constructor would have time to show up.
        QVERIFY(qbtest::settle());
        QVERIFY(backend->requests().isEmpty());
    }

    void onInitSendsTheFiveLoadsInOrder() {
        CrmController* c = start();
        // The requests are compared by position below, so all five must have arrived before the
        // list is read.
        QTRY_COMPARE(backend->requests().size(), 5);
        const auto& r = backend->requests();
        QCOMPARE(r[0].path, kLeadIndex);
        QCOMPARE(r[0].queryValue("page"), QString("1"));
        QCOMPARE(r[0].queryValue("q_paging"), QString("50"));
        QCOMPARE(r[1].path, QString("/api/v1/flexilease_rate/index"));
        QCOMPARE(r[2].path, QString("/api/v1/type/index"));
        QCOMPARE(r[3].path, QString("/api/v1/category/index"));
        QCOMPARE(r[4].path, QString("/api/v1/system_type/index"));
        // The fifty rows match the page size asked for in q_paging. The lists are polled because a
        // recorded request does not mean that its reply has been applied.
        QTRY_COMPARE(c->leads().leadList.size(), 50);
        QTRY_COMPARE(c->shared().leadTypeList(), QList<QString>({"On Grid", "Flexilease", "Direct Purchase"}));
        QTRY_COMPARE(c->shared().systemTypeList().size(), 3);
        QTRY_COMPARE(c->shared().leadCategoryList().size(), 3);
        QVERIFY(!c->shared().isLoadingCategory());
        QCOMPARE(c->yearlyEnjoy().dateFormat(), QDate::currentDate().toString("yyyy-MM-dd"));
        // Both dates start as the current day in the same format.
        QCOMPARE(c->projects().imageDate(), c->yearlyEnjoy().dateFormat());
        const QList<int> lengths{c->controllerSurvey()->length(), c->controllerProposal()->length(),
                                 c->controllerBid()->length(), c->controllerProject()->length(),
                                 c->controllerPrint()->length()};
        QCOMPARE(lengths, QList<int>({3, 4, 1, 4, 2}));
    }

    // The filter and the tabs are decided separately: Finance and Engineer Veltaro see records as
    // "admin" but get one commission tab, while Administrator and Sales Veltaro get two. An
    // unknown or empty role falls back to "creator" and one tab.
    void rolesDecideFilterAndCommissionTabs_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("commissionTabs");
        QTest::newRow("Administrator") << "Administrator" << "admin" << 2;
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << "admin" << 2;
        QTest::newRow("Finance") << "Finance" << "admin" << 1;
        QTest::newRow("Engineer Veltaro") << "Engineer Veltaro" << "admin" << 1;
        QTest::newRow("Sales") << "Sales" << "creator" << 1;
        QTest::newRow("Client") << "Client" << "creator" << 1;
        QTest::newRow("Guest") << "Guest" << "creator" << 1;
        QTest::newRow("none") << "" << "creator" << 1;
    }
    void rolesDecideFilterAndCommissionTabs() {
        QFETCH(QString, role);
        QFETCH(QString, filter);
        QFETCH(int, commissionTabs);
        CrmController* c = start(role);
        QCOMPARE(c->shared().userRole(), role);
        QCOMPARE(c->controllerCommision()->length(), commissionTabs);
        // The start-up load supplies the lead request checked below; the other three paths are
        // requested by the calls that follow.
        QTRY_VERIFY(!c->leads().isLoadingLead());
        QVERIFY(finish(c->fetchBidList()));
        QVERIFY(finish(c->fetchProjectList()));
        QVERIFY(finish(c->fetchExportLead()));
        // Four different operations must send the same role filter. Only the first request of each
        // path is read, which for the leads is the one sent at the start.
        for (const QString& path : {kLeadIndex, QString("/api/v1/bid/index"), QString("/api/v1/project/approved/index"),
                                    QString("/api/v1/lead/export")}) {
            const auto sent = backend->requestsTo(path);
            QVERIFY2(!sent.isEmpty(), qPrintable(path));
            QCOMPARE(sent.first().queryValue("q_role"), filter);
        }
    }

    void missingUserLeavesNoIdAndNoOwnership() {
        signIn(QString(), QString());
        auto* c = qb::Registry::instance().put(new CrmController);
        QVERIFY(c->shared().idCreated().isEmpty());
        QVERIFY(c->shared().userRole().isEmpty());
        // With no signed-in id, an empty creator must not count as a match, or records without a
        // creator would seem to belong to everyone. The text "null" is refused too.
        QVERIFY(!c->isCreatedBySignedInUser(QString()));
        QVERIFY(!c->isCreatedBySignedInUser("null"));
        signIn("Sales", "7");
        // Kept out of the registry, where the first controller still sits, so the test calls
        // onInit and deletes it itself. It picks up user 7 because the sign-in came just before.
        auto* other = new CrmController;
        other->onInit();
        QVERIFY(other->isCreatedBySignedInUser("7"));
        QVERIFY(!other->isCreatedBySignedInUser("8"));
        delete other;
    }

    void openRecordIdFollowsTheKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::newRow("Project") << "Project" << "p";
        // Any kind other than "Project" and "Bid" tried here, the empty one included, gives the
        // lead id.
        QTest::newRow("Bid") << "Bid" << "b";
        QTest::newRow("Lead") << "Lead" << "l";
        QTest::newRow("none") << "" << "l";
    }
    void openRecordIdFollowsTheKind() {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        CrmController c;
        // All three ids are set at once and differ, so the result shows which one the kind
        // selected.
        c.shared().leadId.set(c.shared().ticket(), QString("l"));
        c.bids().bidId.set(c.bids().ticket(), QString("b"));
        c.projects().projectId.set(c.projects().ticket(), QString("p"));
        c.shared().isStatusCRM.set(c.shared().ticket(), kind);
        QCOMPARE(c.openRecordId(), id);
    }

    void searchTextArrivesWhole() {
        CrmController* c = start();
        QVERIFY(finish(c->fetchLeadList()));
        // Drops the earlier requests, so that the search is the only lead request counted below.
        backend->clearRequests();
        // These characters have a meaning in a query string: a bare & would end the value, # would
        // start a fragment and + may be read as a space. The umlauts check the encoding of
        // non-ASCII text.
        const QString text = QString::fromUtf8("A&B #7 + Jl. Bäckerei Ünal");
        c->leads().searchLead.current()->setText(text);
        QVERIFY(finish(c->fetchLeadList()));
        const auto sent = backend->requestsTo(kLeadIndex);
        QCOMPARE(sent.size(), 1);
        // The one search text is sent under both names, client name and lead number.
        QCOMPARE(sent[0].queryValue("q_client_name"), text);
        QCOMPARE(sent[0].queryValue("q_lead_no"), text);
    }

    void backendDownStillOpens() {
        // A port nobody listens on.
        QTcpServer probe;
        // Listening without a port number lets the system pick a free one; after the close,
        // connections to it are refused, so the loads fail at once instead of timing out.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        qputenv("QUORBIT_URL_APPS", QString("http://127.0.0.1:%1/").arg(port).toUtf8());
        // The changed variable takes effect only after the reload, which therefore comes before
        // the controller is created.
        ConfigEnvironments::reload();
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        signIn("Administrator");
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        auto* c = qb::Registry::instance().find<CrmController>();
        QVERIFY(c);
        // Five loads start, but only three of them raise an alert when the network fails.
        QTRY_COMPARE(alerts.size(), 3);
        QTRY_VERIFY(!c->leads().isLoadingLead());
        for (const auto& a : alerts) QCOMPARE(a.at(1).toString(), qb::kUnknownNetworkError);
        QVERIFY(c->leads().leadList.isEmpty());
        QVERIFY(c->shared().leadTypeList.isEmpty());
        // The screen has to stay open although none of its data came in.
        QVERIFY(qobject_cast<CrmScreen*>(qb::Navigator::instance().currentWidget()));
    }

    void failedListReplyKeepsWhatWasLoaded() {
        CrmController* c = start();
        // Both lists must be filled before the answers change; otherwise there would be nothing to
        // keep, and a late first reply could hide a loss.
        QTRY_COMPARE(c->shared().leadCategoryList().size(), 3);
        QTRY_COMPARE(c->leads().leadList.size(), 50);
        backend->onJson("GET", "/api/v1/category/index", crm_samples::envelope(false, "No"));
        backend->onJson("GET", kLeadIndex, crm_samples::envelope(false, "No"));
        QVERIFY(finish(c->fetchListLeadCategory()));
        QVERIFY(finish(c->fetchLeadList()));
        // A refused reply leaves the three categories and the fifty leads as they were and still
        // ends the loading state.
        QCOMPARE(c->shared().leadCategoryList().size(), 3);
        QCOMPARE(c->leads().leadList.size(), 50);
        QVERIFY(!c->leads().isLoadingLead());
    }

    // Here the reply is accepted but carries no rows, which empties the list; a refused reply
    // would be a different case.
    void customerGroupsWithoutRowsGiveEmptyList_data() {
        QTest::addColumn<QString>("data");
        QTest::newRow("no row list") << "{}";
        QTest::newRow("no data") << "null";
    }
    void customerGroupsWithoutRowsGiveEmptyList() {
        QFETCH(QString, data);
        CrmController* c = start();
        QVERIFY(finish(c->fetchListCostumerGroup()));
        // Three groups are loaded first, so the empty list at the end can only come from the
        // second reply.
        QCOMPARE(c->shared().costumerGroupList.size(), 3);
        backend->onJson("GET", "/api/v1/group/index",
                        crm_samples::envelope(true, "Success", Json::parse(data.toStdString())));
        QVERIFY(finish(c->fetchListCostumerGroup()));
        QVERIFY(c->shared().costumerGroupList.isEmpty());
    }

    void secondVisitStartsFresh() {
        signIn("Administrator");
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/crm");
        auto* first = qb::Registry::instance().find<CrmController>();
        QTRY_VERIFY(!first->leads().isLoadingLead());
        // Each value is moved away from its start value, page 1 to 3 and deposit 20 to 35, so
        // anything carried over to the next visit would be seen.
        first->leads().leadPage = 3;
        first->bids().depositAdjustment.set(first->bids().ticket(), 35);
        first->leads().selectedIds.append("1");
        QPointer<CrmController> gone = first;
        QVERIFY(nav.pop());
        // Leaving the page deletes the controller with some delay, so the test waits for the
        // guarded pointer to turn null before it opens the page again.
        QTRY_VERIFY(!gone);
        nav.toNamed("/crm");
        auto* second = qb::Registry::instance().find<CrmController>();
        QVERIFY(second);
        QCOMPARE(second->leads().leadPage(), 1);
        QCOMPARE(second->bids().depositAdjustment(), 20);
        QVERIFY(second->leads().selectedIds.isEmpty());
    }

    // Loads are not cancelled; only the latest one started decides the list.
    void onlyTheLatestPageLoadIsApplied_data() {
        QTest::addColumn<int>("slowPage");
        QTest::newRow("older reply comes last") << 2;
        QTest::newRow("newer reply comes last") << 3;
    }
    void onlyTheLatestPageLoadIsApplied() {
        QFETCH(int, slowPage);
        CrmController* c = start();
        QTRY_VERIFY(!c->leads().isLoadingLead());
        // Only `slowPage` is answered late.
        rig.backend->hold([slowPage](const RecordedRequest& r) {
            return r.path == kLeadIndex && r.queryValue("page").toInt() == slowPage;
        });
        QStringList shownFirstIds;
        QObject listener;
        // Notes the first id at each change of the list, so a page shown only for a moment is
        // caught as well.
        c->leads().leadList.listen(&listener, [&] { shownFirstIds << firstIds(c).value(0); });
        c->leads().leadPage = 2;
        // The task starts running when it is called, so this load goes out for page 2 before the
        // page is set to 3; both loads are then under way together.
        QCoro::Task<> two = c->fetchLeadList();
        c->leads().leadPage = 3;
        QCoro::Task<> three = c->fetchLeadList();
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        // Waits for the load that is not held; waiting for the other one here would never end, as
        // its reply is only released below.
        QVERIFY(finish(std::move(slowPage == 2 ? three : two)));
        // The page-3 load has not ended while the page-2 reply is in: still loading.
        if (slowPage == 3) QVERIFY(c->leads().isLoadingLead());
        rig.backend->release(0);
        QVERIFY(finish(std::move(slowPage == 2 ? two : three)));
        // Page 3 with fifty rows per page starts at id 2 * 50 + 1 = 101. A single entry means the
        // page-2 rows, starting at 51, were not applied in either order.
        QCOMPARE(shownFirstIds, QStringList{"101"});
        QVERIFY(!c->leads().isLoadingLead());
        QCOMPARE(c->leads().leadMeta().currentPage.value_or(0), 3);
    }

    void paginationSetsThePageAndLoads() {
        CrmController* c = start();
        QTRY_VERIFY(!c->leads().isLoadingLead());
        backend->clearRequests();
        c->fetchLeadsWithPagination(4);
        QCOMPARE(c->leads().leadPage(), 4);
        // The call returns at once with the load still running, so the flag must already be up
        // here.
        QVERIFY(c->leads().isLoadingLead());
        QTRY_VERIFY(!c->leads().isLoadingLead());
        QCOMPARE(backend->requestsTo(kLeadIndex).value(0).queryValue("page"), QString("4"));
    }

    void deleteSendsEverySelectedId_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void deleteSendsEverySelectedId() {
        QFETCH(bool, accepted);
        CrmController* c = start();
        backend->onJson("DELETE", "/api/v1/lead/delete_selected", crm_samples::envelope(accepted, "Message"));
        // With fifty rows per page, 51 belongs to the second page: the selection may span pages,
        // and all ids go out in one request in the order they were selected.
        for (const char* id : {"1", "2", "51"}) c->leads().selectedIds.append(id);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(finish(c->fetchDeleteCRM()));
        const auto sent = backend->requestsTo("/api/v1/lead/delete_selected");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].json, Json({{"selected", Json::array({"1", "2", "51"})}}));
        if (accepted) {
            QVERIFY(c->leads().selectedIds.isEmpty());
            QVERIFY(AlertVeltaro::instance().current());
            QCOMPARE(AlertVeltaro::instance().current()->message, QString("Delete CRM Successful"));
        } else {
            // After a refusal the selection stays, so the same records can be sent again, and no
            // success message appears.
            QCOMPARE(c->leads().selectedIds.size(), 3);
            QVERIFY(!AlertVeltaro::instance().current());
        }
    }

    void exportKeepsTheUrlOnlyOnSuccess_data() {
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("url");
        // The refused reply carries the same address as the accepted one, so the empty result
        // shows that the status decides and not the presence of a link.
        QTest::newRow("ok") << true << "http://files.test/leads.xlsx";
        QTest::newRow("refused") << false << "";
    }
    void exportKeepsTheUrlOnlyOnSuccess() {
        QFETCH(bool, status);
        QFETCH(QString, url);
        CrmController* c = start();
        // An address left from an earlier export; a refusal must clear it rather than leave it to
        // be opened again.
        c->leads().exportUrl = QString("old");
        c->leads().orderType = QString("asc");
        c->leads().orderBy = QString("priority");
        backend->onJson("GET", "/api/v1/lead/export",
                        crm_samples::envelope(status, "m", "http://files.test/leads.xlsx"));
        QVERIFY(finish(c->fetchExportLead()));
        QCOMPARE(c->leads().exportUrl(), url);
        const auto sent = backend->requestsTo("/api/v1/lead/export").value(0);
        QCOMPARE(sent.queryValue("q_order_type"), QString("asc"));
        QCOMPARE(sent.queryValue("q_order_by"), QString("priority"));
    }

    void rateTableLoadsAtStart() {
        // Scripted before the start because the rate table is one of the start-up loads; set
        // later, the answer could miss the request.
        backend->onJson("GET", "/api/v1/flexilease_rate/index",
                        crm_samples::envelope(true, "Success",
                                              {{"data", Json::array({{{"id", "1"}, {"year", 1}, {"yield", "8"}}})}}));
        CrmController* c = start();
        QTRY_COMPARE(c->bids().flexiLeaseRate.size(), 1);
        QCOMPARE(c->bids().flexiLeaseRate.at(0).year.value_or(0), 1);
    }
};

QB_TEST(CrmControllerTest)
#include "crm_controller_test.moc"
