/*
 * Drives a SystemdataController against two scripted in-process servers and checks its lists,
 * chart runs, refresh timers, live stream, page navigation and export. A test scripts replies by
 * request kind with answer(), builds the controller through make() or madeVerified(), then
 * compares its state with the requests logged in calls and recorded. Both servers share one reply
 * table and one log, so the order of calls holds across them. Replies needed during verification
 * must be scripted before the controller is made. Tests on overlapping work hold a request on the
 * live server, change something, then release it.
 */
#include "patience.h"
#include "await_task.h"
#include "datalayers/service/remote/system_data_service.h"
#include "energy_fixture.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "settle.h"
#include "test_registry.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

using qb::Json;

namespace {

// The fixed clock given to the controllers. It is a Wednesday and the day before a leap day, so a
// three-day range from here must pass 29 February, and expected texts such as "Wed, 28 Feb 2024"
// do not depend on when the test runs.
const QDateTime kSdcNow(QDate(2024, 2, 28), QTime(9, 30, 5));

// Builds a harvest reply with one chart point for each number. The header's sum is set apart from
// the points, so {1, 2} still reports a sum of 5, which lets a test tell a header value from one
// added up from the chart.
Json sdcHarvest(const QList<double>& kwh, double sum = 5, double ratio = 0.8) {
    Json chart = Json::array();
    for (double v : kwh) chart.push_back({{"dateTime", "t"}, {"dataKwh", v}});
    return {{"success", true}, {"data", {{"header", {{"harvest_ratio", ratio}, {"sum_harvest", sum}}}, {"chart", chart}}}};
}

// Builds a source reply that carries two charts. A negative sourcePoints gives the source chart as
// many points as enjoy has, while 0 leaves it empty beside a filled enjoy chart. The four
// headerSource values differ, so a mix-up between them would show.
Json sdcSource(const QList<double>& enjoy, int sourcePoints = -1, double sumEnjoy = 7) {
    Json e = Json::array(), s = Json::array();
    for (double v : enjoy) e.push_back({{"dateTime", "t"}, {"energyMeterKwh", v}});
    const int n = sourcePoints < 0 ? int(enjoy.size()) : sourcePoints;
    for (int i = 0; i < n; ++i) s.push_back({{"dateTime", "t"}, {"importKwh", 1}, {"sunDirect", 2}});
    return {{"success", true},
            {"message", {{"text", "ok"}}},
            {"data", {{"header", {{"sumEnjoy", sumEnjoy}}},
                      {"chartEnjoy", e},
                      {"headerSource", {{"import", 1}, {"sunDirect", 2}, {"genset", 3}, {"store", 4}}},
                      {"chartSource", s}}}};
}

// Builds an excess reply. As with the harvest, the sum comes from the argument and not from the
// points, and excessFilter depends on that difference.
Json sdcExcess(const QList<double>& kwh, double sum = 9) {
    Json chart = Json::array();
    for (double v : kwh) chart.push_back({{"dateTime", "t"}, {"excessKwh", v}});
    return {{"success", true}, {"message", {{"text", "ok"}}}, {"data", {{"header", {{"sumExcess", sum}}}, {"chartExcess", chart}}}};
}

// Builds a details reply. An empty argument leaves the activeSince key out altogether instead of
// sending an empty text, which is how the "absent" row gets its case.
Json sdcDetails(const QString& activeSince) {
    Json d = {{"totalHarvestEnergy", 1}, {"plnPrice", 1}, {"savingToday", 1}, {"savingSinceSystemActivation", 1}};
    if (!activeSince.isEmpty()) d["activeSince"] = activeSince.toStdString();
    return {{"success", true}, {"data", d}};
}

Json sdcFailed() { return {{"success", false}}; }


}  // namespace

// The fixture and its tests. The slots share the members below, so init() rebuilds the servers and
// the reply table and empties the logs before a test runs.
class SystemdataControllerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EnergyServers> servers;
    // Replies by kind; a list of replies is answered in turn (the last one repeats).
    QHash<QString, QList<Json>> replies;
    // How many requests of a kind have been answered since its list was last set. It keeps
    // counting past the end of the list; the fallback in init() limits the index, not this count.
    QHash<QString, int> served;
    // "kind period" of every energy request, in arrival order over both servers.
    QStringList calls;
    // The same requests as in calls, kept whole for tests that look at paths or query values. Both
    // lists grow in one handler, so clear them together when entries are to be matched by
    // position.
    QList<RecordedRequest> recorded;

    // Replaces the script of one kind and starts it from its first reply. Without resetting the
    // count, a list set after earlier requests of that kind would begin somewhere in its middle.
    void answer(const QString& kind, QList<Json> list) {
        replies[kind] = std::move(list);
        served[kind] = 0;
    }

    // Builds a controller on the base server's address and registers it. The service is registered
    // before the controller is created, and clock, intervals and detail page are set before put(),
    // because the registry may tell the controller that it is ready. Verification is still running
    // on return.
    SystemdataController* make() {
        qb::Registry::instance().put(new SystemDataService(servers->base->baseUrl()));
        auto* c = new SystemdataController;
        c->setClock([] { return kSdcNow; });
        // Kept short so that tests waiting for several refreshes finish well inside their 5000 ms
        // limit.
        c->setRefreshIntervals(30, 40);
        // A plain label stands in for the detail page, so most tests follow navigation without
        // building the real one; siteLocationEntry leaves this out to get the real page.
        c->setDetailPage([](SystemdataController*) { return new QLabel("detail"); });
        return qb::Registry::instance().put(c);
    }
    // A controller whose verification is over.
    SystemdataController* madeVerified() {
        auto* c = make();
        (void)qbtest::waitFor([c] { return !c->isLoading(); });
        // QVERIFY cannot be used here, since on failure it returns without a value and this helper
        // returns a pointer. Ending the run also keeps a test from going on with a half-verified
        // controller.
        if (c->isLoading()) qFatal("verification did not end");
        // Verification and the customer list have sent requests of their own. Dropping them lets a
        // test compare calls with exactly what it caused itself.
        calls.clear();
        recorded.clear();
        return c;
    }
    // Runs a chart load to its end. Tests that need to act while a run is under way call
    // showChart() directly and keep or drop its task.
    static void runChart(SystemdataController* c, int mode = 1) { awaitTask(c->showChart(mode)); }
    // Picks the periods of one kind out of calls, in arrival order. "harvest 05/June/2023" gives
    // "05/June/2023", and a bare "pr" gives an empty text, so the size of the result still counts
    // requests that have no period. The space in the prefix test stops one kind from matching a
    // longer kind that begins with it.
    QStringList periodsOf(const QString& kind) const {
        QStringList out;
        for (const QString& call : calls)
            if (call == kind || call.startsWith(kind + ' ')) out << call.mid(kind.size() + 1);
        return out;
    }

private slots:
    // Runs once for the whole class, while init() resets the navigator before every test, so the
    // tests count on the routes outliving that reset.
    void initTestCase() {
        qb::Navigator::instance().setRoutes({{"/home", [] { return new QLabel("home"); }, {}},
                                             {"/systemdata", [] { return new QLabel("systemdata"); }, {}}});
    }
    // Qt Test calls this before each test function and again for each data row, so a row never
    // sees replies, pages or requests of the row before. The token is saved before any controller
    // exists.
    void init() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        servers = std::make_unique<EnergyServers>();
        QVERIFY(servers->start());
        CacheManager().saveToken("tok-99", "finance@demo.quorbit.test");
        replies.clear();
        served.clear();
        calls.clear();
        recorded.clear();
        // The default script lets a controller verify and load every chart part without failures.
        // Tests replace just the kinds they are about.
        answer("verify", {Json{{"success", true}, {"message", "ok"}, {"data", {{"company", "surya"}}}}});
        answer("cr", {Json{{"success", true}, {"data", Json::array()}}});
        answer("pr", {Json{{"success", true}, {"data", Json::array()}}});
        answer("harvest", {sdcHarvest({1, 2})});
        answer("source", {sdcSource({1, 2})});
        answer("excess", {sdcExcess({0, 1})});
        answer("details", {sdcDetails("05/03/2021")});
        // Both servers get the same fallback and the same recorder, so a test need not know which
        // of them serves a kind, and calls shows one order over both.
        for (auto* fake : {servers->base.get(), servers->live.get()}) {
            fake->setFallback([this](const RecordedRequest& r) {
                const QString kind = energyPathKind(r.path);
                const auto& list = replies.value(kind);
                // A kind without a script gets a plain success, so a request the test does not
                // care about cannot fail the run. It is still recorded.
                if (list.isEmpty()) return ScriptedReply::json(Json{{"success", true}}, 200);
                // Takes the replies in turn and then stays on the last one: with three replies the
                // indexes go 0, 1, 2, 2 and so on. A single reply therefore serves any number of
                // requests.
                const int i = qMin(served[kind]++, int(list.size()) - 1);
                return ScriptedReply::json(list.at(i));
            });
            connect(fake, &FakeBackend::requestReceived, this, [this](const RecordedRequest& r) {
                const QString kind = energyPathKind(r.path);
                // The period travels under different names depending on the call: a day in
                // search_date, a month in search_month, or month and year apart. They are tried in
                // that order, and the last pair is joined to a text such as "june/2023".
                QString period = r.queryValue("search_date");
                if (period.isEmpty()) period = r.queryValue("search_month");
                if (period.isEmpty() && !r.queryValue("month").isEmpty())
                    period = r.queryValue("month") + '/' + r.queryValue("year");
                // Trimming removes the space left when there is no period, so such a request is
                // logged as plain "details" and compares equal to the bare kind.
                calls << (kind + ' ' + period).trimmed();
                recorded << r;
            });
        }
    }
    // The servers go last, because the pages and the controller were built on their addresses and
    // may still hold connections to them.
    void cleanup() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        servers.reset();
        CacheManager().removeAccessToken();
    }

    // ---- References ----

    void verificationSetsCompany_data() {
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("company");
        QTest::newRow("verified") << true << "surya";
        QTest::newRow("refused") << false << "";
    }
    // A refused verification must leave the company empty even though the reply still names
    // "surya". The customer list is asked for in both cases, with an empty company value after a
    // refusal, and its single row lands in both the full and the filtered list.
    void verificationSetsCompany() {
        QFETCH(bool, success);
        QFETCH(QString, company);
        answer("verify", {Json{{"success", success}, {"message", "m"}, {"data", {{"company", "surya"}}}}});
        answer("cr", {Json{{"success", true}, {"data", {{{"company", "surya"}, {"siteName", "Site A"}}}}}});
        auto* c = make();
        // Checked before the event loop has run, so loading must already be set when the
        // controller has been registered. Otherwise the wait below could pass before verification
        // had begun.
        QVERIFY(c->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoading(), 5000);
        QCOMPARE(c->company(), company);
        QCOMPARE(c->listCR.size(), 1);
        QCOMPARE(c->listCRFilter.size(), 1);
        const auto asked = servers->live->requestsTo("/api/v1/list-customer");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).query, "company=" + company);
    }
    // Loading has to end on a failed list too. The flag is what madeVerified() waits for, so a
    // path that left it set would stall whoever waits on it.
    void failedListClearsLoading() {
        answer("cr", {sdcFailed()});
        auto* c = make();
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoading(), 5000);
        QVERIFY(c->listCR.isEmpty());
    }

    // Rows of a search text and the names that should remain, in list order. The nameless customer
    // is written "-"; an empty search keeps it, while a search with text drops it.
    void findCR_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty keeps all, no-name row too") << "" << QStringList{"Site abcd", "Villa", "Site Abc two", "-"};
        QTest::newRow("any case") << "ABC" << QStringList{"Site abcd", "Site Abc two"};
        QTest::newRow("none") << "zzz" << QStringList{};
    }
    // findCR() takes its text from searchController, returns the matches and also stores them in
    // listCRFilter, so both results are compared. The list is assigned directly, which keeps
    // server replies out of this test.
    void findCR() {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        auto* c = madeVerified();
        QList<SystemdataController::CustomerReference> rows;
        for (const char* name : {"Site abcd", "Villa", "Site Abc two"}) {
            SystemdataController::CustomerReference r;
            r.siteName = QString::fromLatin1(name);
            rows << r;
        }
        rows << SystemdataController::CustomerReference{};
        c->listCR.assign(rows);
        c->searchController->setText(search);
        QStringList got;
        for (const auto& r : c->findCR()) got << r.siteName.value_or("-");
        QCOMPARE(got, expected);
        QCOMPARE(c->listCRFilter.size(), expected.size());
    }

    // A failed reply still moves companyPR to the company asked for, while the rows and the update
    // time stay those of the last success. Code reading the list must therefore not take the
    // company as proof of whose rows these are.
    void projectReferences() {
        auto* c = madeVerified();
        answer("pr", {Json{{"success", true}, {"data", {{{"project_id", "PV1"}, {"project_name", "Roof"}}}}}});
        awaitTask(c->fetchPRList("surya"));
        QCOMPARE(c->reference.companyPR(), "surya");
        QCOMPARE(c->reference.listPR.size(), 1);
        QCOMPARE(c->reference.lastUpdatePR(), "28 February 2024 09:30:05");
        answer("pr", {sdcFailed()});
        awaitTask(c->fetchPRList("other"));
        QCOMPARE(c->reference.companyPR(), "other");
        QCOMPARE(c->reference.listPR.size(), 1);
        QCOMPARE(c->reference.lastUpdatePR(), "28 February 2024 09:30:05");
    }
    // Project lists are asked for twice and answered in reverse. The sizes tell them apart, one
    // row for A and two for B, so a late A that was written would shrink the list from 2 to 1.
    void slowProjectReplyIsDropped() {
        auto* c = madeVerified();
        servers->live->hold("GET", "/api/v1/list-projects");
        answer("pr", {Json{{"success", true}, {"data", {{{"project_name", "of A"}}}}},
                      Json{{"success", true}, {"data", {{{"project_name", "of B"}}, {{"project_name", "B2"}}}}}});
        c->fetchPRList("A");
        c->fetchPRList("B");
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->heldCount(), 2, 5000);
        // Index 1 is the later request, B. Its rows must be in place before A is let go, or the
        // test would not show an old reply arriving after a new one.
        servers->live->release(1);
        QTRY_COMPARE_WITH_TIMEOUT(c->reference.listPR.size(), 2, 5000);
        servers->live->release(0);
        // Gives the late reply time to be handled. Comparing at once would pass simply because
        // nothing had arrived yet.
        QVERIFY(qbtest::settle());
        QCOMPARE(c->reference.listPR.size(), 2);
        QCOMPARE(c->reference.companyPR(), "B");
    }

    // ---- Timers ----

    void customerReferenceRefreshesItsProjects() {
        qb::Navigator::instance().offAllNamed("/home");
        auto* c = madeVerified();
        SystemdataController::CustomerReference row;
        row.company = "surya";
        row.siteName = "Site A";
        // The returned task is dropped on purpose. A QCoro task starts at once and runs on without
        // its Task object, and this one does not end until the detail page is left.
        c->openCustomerReference(row);
        QVERIFY(c->timerList);
        // The first request comes from opening the reference, so three of them mean that the timer
        // has fired more than once.
        QTRY_VERIFY_WITH_TIMEOUT(periodsOf("pr").size() >= 3, 5000);
        QCOMPARE(c->reference.siteNameCR(), "Site A");
        // No project has been chosen yet, so the company stands in the project id and isNoProject
        // is set. Choosing a row later replaces the one and clears the other.
        QCOMPARE(c->project.projectId(), "surya");
        QCOMPARE(c->startDate(), "28/February/2024");
        QCOMPARE(c->dateLabel(), "Wed, 28 Feb 2024");
        QVERIFY(c->isNoProject());
        // Leaving the detail page stops the refresh.
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        qb::Navigator::instance().pop();
        QTRY_VERIFY_WITH_TIMEOUT(!c->timerList, 5000);
        QVERIFY(!c->isStream());
    }
    void chartsRefreshUntilLiveCards() {
        auto* c = madeVerified();
        c->project.projectId.set(c->project.ticket(), "Roof");
        awaitTask(c->showChartsMode());
        QVERIFY(c->timerChart);
        QTRY_VERIFY_WITH_TIMEOUT(periodsOf("excess").size() >= 3, 5000);
        // The switch must stop the chart timer before it returns, since the next line looks at it
        // without any wait. A run already under way may still finish, hence the wait for
        // isRefreshChart.
        c->showLiveCardsMode();
        QVERIFY(!c->timerChart);
        QVERIFY(c->isStream());
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        // A request already on its way when the mode changed may still arrive; none starts after:
        // no timer of the controller is left to start one.
        QVERIFY(qbtest::settle());
        QCOMPARE(qbtest::runningTimers(c), QList<QTimer*>{});
    }

    // A chart run still loading when the user chooses live power, leaves the page or taps another
    // project: no chart refresh is left for what was shown, and a tapped row's stream opens.
    void chartRefreshBelongsToWhatIsShown_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("Show Live Power") << "live";
        QTest::newRow("the page closes") << "leave";
        QTest::newRow("another project row") << "row";
    }
    // Holds the harvest request so that the chart run is caught halfway, performs the choice, and
    // then lets the run end. The danger is its last step: on finishing, showChartsMode() would
    // start the chart timer for something no longer on show.
    void chartRefreshBelongsToWhatIsShown() {
        QFETCH(QString, choice);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        auto* c = madeVerified();
        answer("pr", {Json{{"success", true},
                           {"data", {{{"project_id", "PV0012A"}, {"project_name", "Roof"}, {"display_name", "PV0012A: Main roof"}},
                                     {{"project_id", "PV0077B"}, {"project_name", "Shed"}, {"display_name", "PV0077B: Shed"}}}}}});
        SystemdataController::CustomerReference customer;
        customer.company = "surya";
        customer.siteName = "Site A";
        // This task is kept because it ends with the page; the "leave" case awaits it to know that
        // the clean-up after the page has run.
        QCoro::Task<> page = c->openCustomerReference(customer);
        QTRY_COMPARE_WITH_TIMEOUT(nav.depth(), 2, 5000);
        awaitTask(c->openProjectReference(0));
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 1, 5000);
        servers->live->hold("GET", "/api/v1/chart/harvest/day");
        QCoro::Task<> charts = c->showChartsMode();
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->heldCount(), 1, 5000);
        QVERIFY(c->chart.isRefreshChart());
        if (choice == u"live") {
            c->showLiveCardsMode();
        } else if (choice == u"leave") {
            nav.pop();
            awaitTask(std::move(page));
        } else {
            awaitTask(c->openProjectReference(1));
        }
        // Ends holding for new requests but leaves the one already held, which release(0) then
        // answers. In this order nothing the run sends afterwards can get stuck.
        servers->live->stopHolding();
        servers->live->release(0);
        // The run has ended and its mode step after it too.
        awaitTask(std::move(charts));
        QVERIFY(!c->timerChart);
        QVERIFY(!c->chart.isRefreshChart());
        if (choice == u"leave") {
            QVERIFY(!c->timerList);
            QCOMPARE(nav.depth(), 1);
            return;
        }
        QVERIFY(c->isStream());
        if (choice == u"row") {
            QCOMPARE(c->project.projectId(), "Shed");
            // indexPR counts from one, so list index 1 gives 2.
            QCOMPARE(c->project.indexPR(), 2);
            // Entry 0 is the stream of the first row, opened before the charts, so the second
            // row's stream is looked for at entry 1. The id keeps its capitals except for a last
            // letter, which is sent in lower case.
            QTRY_COMPARE_WITH_TIMEOUT(servers->live->webSocketPaths().value(1), QString("/ws/PV0077b"), 5000);
        }
    }

    // A second tap on a customer reference while its projects load: one page, and the refresh
    // keeps running under it until it is left.
    void twoTapsOnAReferenceOpenOnePage() {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        auto* c = madeVerified();
        int holding = 2;
        // Holds the first two project requests and lets later ones through: the counter goes 2, 1,
        // 0, and the path is tested first so that other requests do not use it up. The timer's own
        // requests must pass, or the refresh below could not be seen.
        servers->live->hold([&holding](const RecordedRequest& r) { return r.path == "/api/v1/list-projects" && holding-- > 0; });
        SystemdataController::CustomerReference first, second;
        first.company = "first";
        first.siteName = "Site A";
        second.company = "second";
        second.siteName = "Site B";
        QCoro::Task<> tapA = c->openCustomerReference(first);
        QCoro::Task<> tapB = c->openCustomerReference(second);
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->heldCount(), 2, 5000);
        // Both requests leave at nearly the same moment, so their arrival order is not relied on.
        // The company value tells which of them belongs to the first tap.
        const qsizetype a = servers->live->heldRequest(0).queryValue("company") == u"first" ? 0 : 1;
        servers->live->release(a);
        awaitTask(std::move(tapA));
        // The first tap has ended without opening a page, because the second tap replaced it while
        // its projects were loading.
        QCOMPARE(nav.depth(), 1);
        // Releasing one request moves the other down, so whichever remains is now at index 0.
        servers->live->release(0);
        QTRY_COMPARE_WITH_TIMEOUT(nav.depth(), 2, 5000);
        QCOMPARE(c->reference.siteNameCR(), "Site B");
        QVERIFY(c->timerList);
        // The page's refresh asks for its own company, again and again.
        const qsizetype asked = recorded.size();
        QTRY_VERIFY_WITH_TIMEOUT(recorded.size() >= asked + 2, 5000);
        QCOMPARE(recorded.last().queryValue("company"), QString("second"));
        QCOMPARE(nav.depth(), 2);
        nav.pop();
        awaitTask(std::move(tapB));
        QVERIFY(!c->timerList);
        servers->live->stopHolding();
    }

    // The export dialog over a month view leaves the period as applied: the next refresh asks
    // the month calls with the month's key.
    void exportDialogKeepsTheMonthView() {
        auto* c = madeVerified();
        c->project.projectId.set(c->project.ticket(), "Roof");
        awaitTask(c->showChartsMode());
        QVERIFY(c->timerChart);
        // The picked type is not in force until applyPickedPeriod() copies it to periodType. The
        // start texts are written directly, as the month's name and its first day.
        c->periodTypePicked = 1;
        c->startDate = "June/2023";
        c->startDateDay = "2023-06-01";
        c->applyPickedPeriod();
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        c->openExportDialog();
        QCOMPARE(c->periodType(), 1);
        calls.clear();
        recorded.clear();
        // Excess is the last request of a run, so once it is seen the harvest request of that run
        // has been recorded as well.
        QTRY_VERIFY_WITH_TIMEOUT(periodsOf("excess").size() >= 1, 5000);
        // Without this check the loop below would also pass if no harvest request had been made.
        QVERIFY(!periodsOf("harvest").isEmpty());
        for (const RecordedRequest& r : recorded) {
            if (energyPathKind(r.path) == u"harvest") QCOMPARE(r.path, QString("/api/v1/chart/harvest/month"));
            QVERIFY(r.queryValue("search_date").isEmpty());
        }
        QCOMPARE(periodsOf("harvest").value(0), "june/2023");
    }

    // ---- Single period ----

    void singlePeriodAsksFourInOrder() {
        auto* c = madeVerified();
        c->project.projectId.set(c->project.ticket(), "Roof");
        c->startDate = "05/June/2023";
        answer("harvest", {sdcHarvest({10, 3})});
        answer("source", {sdcSource({12, 1})});
        runChart(c);
        QCOMPARE(calls, (QStringList{"details", "harvest 05/June/2023", "source 05/June/2023", "excess 05/June/2023"}));
        // The highest point over the series is 12, from enjoy, and the chart leaves a fifth above
        // it: 12 * 1.2 = 14.4.
        QCOMPARE(c->chart.maxHeight(), 14.4);
        QCOMPARE(c->chart.sumEnjoy(), 7.0);
        QCOMPARE(c->chart.sourceStore(), 4.0);
        QCOMPARE(c->chart.sumEnjoyList.size(), 1);
        QVERIFY(!c->chart.isRefreshChart());
        QVERIFY(!c->chart.isRefreshHarvestChart());
        // The server sends day/month/year, so "05/03/2021" is 5 March and not 3 May.
        QCOMPARE(c->chart.activeSince(), "2021-03-05");
    }
    void emptySeriesGiveZeroHeight() {
        auto* c = madeVerified();
        answer("harvest", {sdcHarvest({})});
        answer("source", {sdcSource({})});
        answer("excess", {sdcExcess({})});
        // Starts from a height other than zero, so the expected 0 proves that the run wrote it and
        // did not just leave the field alone.
        c->chart.maxHeight.set(c->chart.ticket(), 3.0);
        runChart(c);
        QCOMPARE(c->chart.maxHeight(), 0.0);
        // Even an empty series adds its one entry for the period, which keeps the lists aligned.
        QCOMPARE(c->chart.chartHarvestKwhList.size(), 1);
        QCOMPARE(c->chart.chartExcessKwhList.size(), 1);
    }
    // With source and excess both failing, the harvest alone decides the lengths: its three points
    // give source, enjoy and excess three zero points each. The lists then get those zeros as
    // their entry, so index access by harvest position stays valid.
    void harvestBeforeEnjoyFillsZeroSeries() {
        auto* c = madeVerified();
        answer("harvest", {sdcHarvest({1, 2, 3})});
        answer("source", {sdcFailed()});
        answer("excess", {sdcFailed()});
        runChart(c);
        QCOMPARE(c->chart.chartHarvestKwh.size(), 3);
        QCOMPARE(c->chart.chartSourceKwh.size(), 3);
        QCOMPARE(c->chart.chartEnjoyKwh.size(), 3);
        QCOMPARE(c->chart.chartExcessKwh.size(), 3);
        QCOMPARE(c->chart.chartEnjoyKwh.at(2).energyMeterKwh, std::optional<double>(0));
        QCOMPARE(c->chart.chartSourceKwhList.size(), 1);
        QCOMPARE(c->chart.chartSourceKwhList.at(0).size(), 3);
        QCOMPARE(c->chart.sumExcessList(), QList<double>{0});
    }
    // Mode 0 asks for nothing, not even the details, and must still leave the refresh flags
    // cleared.
    void modeZeroLoadsNothing() {
        auto* c = madeVerified();
        runChart(c, 0);
        QVERIFY(calls.isEmpty());
        QVERIFY(!c->chart.isRefreshChart());
        QVERIFY(!c->chart.isRefreshExcessChart());
    }
    // showChart() returns before it has read the period, so a date written straight after the call
    // is the one asked for. Callers may rely on this when they start a run and then finish setting
    // its values.
    void runReadsValuesWrittenAfterItsStart() {
        auto* c = madeVerified();
        c->startDate = "01/May/2023";
        auto run = c->showChart(1);
        c->startDate = "02/May/2023";
        QVERIFY(c->chart.chartHarvestKwh.isEmpty());
        awaitTask(std::move(run));
        QCOMPARE(periodsOf("harvest"), QStringList{"02/May/2023"});
    }

    // ---- Ranges ----

    void rangeKeys_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("firstDay");
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("days over the leap day") << 0 << "2024-02-28" << "28/February/2024"
                                                << QStringList{"28/February/2024", "29/February/2024", "01/March/2024"};
        // The start text is capitalised but the request key is lower case, so "March/2024" is
        // asked for as "march/2024". Day keys keep their capital.
        QTest::newRow("months") << 1 << "2024-03-01" << "March/2024" << QStringList{"march/2024", "april/2024", "may/2024"};
        // Stepping a month from 31 January has no 31 February to land on. The step must stay
        // inside February; spilling over into March would skip a month.
        QTest::newRow("months from the 31st") << 1 << "2024-01-31" << "January/2024"
                                              << QStringList{"january/2024", "february/2024", "march/2024"};
    }
    void rangeKeys() {
        QFETCH(int, type);
        QFETCH(QString, firstDay);
        QFETCH(QString, firstKey);
        QFETCH(QStringList, keys);
        auto* c = madeVerified();
        c->project.projectId.set(c->project.ticket(), "Roof");
        c->periodType = type;
        // The count is of periods after the first, so 2 means three periods.
        c->rangeCount = 2;
        c->startDate = firstKey;
        c->startDateDay = firstDay;
        c->currentPeriod = firstKey;
        c->currentPeriodDay = firstDay;
        // The replies differ per period, with 20 in the middle one, so a common height taken from
        // the first or the last period would be noticed.
        answer("harvest", {sdcHarvest({10}), sdcHarvest({20}), sdcHarvest({5})});
        answer("source", {sdcSource({1})});
        runChart(c);
        QCOMPARE(periodsOf("harvest"), keys);
        // Harvest, source and excess for each of three periods, plus details once for the whole
        // run: 3 * 3 + 1 = 10.
        QCOMPARE(calls.size(), 3 * 3 + 1);
        QVERIFY(calls.first().startsWith("details"));
        // A period is finished before the next one begins. For k = 1 the requests at 4, 5 and 6
        // must be harvest, source and excess.
        for (int k = 0; k < 3; ++k) {
            QVERIFY(calls.at(1 + 3 * k).startsWith("harvest"));
            QVERIFY(calls.at(2 + 3 * k).startsWith("source"));
            QVERIFY(calls.at(3 + 3 * k).startsWith("excess"));
        }
        // The run steps through the periods but must put the current one back to the first, or the
        // next refresh would start where this one ended.
        QCOMPARE(c->currentPeriod(), firstKey);
        QCOMPARE(c->currentPeriodDay(), firstDay);
        QCOMPARE(c->chart.maxHeightList.size(), 3);
        // The scale shared by the range comes from its highest period: 20 * 1.2 = 24.
        QCOMPARE(c->chart.chartMultiple(), 24.0);
    }
    // The lists are read side by side by period index, so a failed or uneven reply must still add
    // exactly one entry to each. The middle period fails entirely; the last has enjoy points
    // without source points, and one excess point too many.
    void everyListHasOneEntryPerPeriod() {
        auto* c = madeVerified();
        c->rangeCount = 2;
        c->currentPeriod = "28/February/2024";
        c->currentPeriodDay = "2024-02-28";
        answer("harvest", {sdcHarvest({1, 2}), sdcFailed(), sdcHarvest({3, 4})});
        answer("source", {sdcSource({1, 2}), sdcFailed(), sdcSource({1, 1}, 0)});
        answer("excess", {sdcExcess({1, 1}), sdcFailed(), sdcExcess({1, 1, 1})});
        runChart(c);
        for (qsizetype n : {c->chart.harvestRatioList.size(), c->chart.sumHarvestList.size(), c->chart.chartHarvestKwhList.size(),
                            c->chart.sumEnjoyList.size(), c->chart.sourceImportList.size(), c->chart.sourceSunDirectList.size(),
                            c->chart.sourceGensetList.size(), c->chart.sourceStoreList.size(), c->chart.chartSourceKwhList.size(),
                            c->chart.chartEnjoyKwhList.size(), c->chart.chartExcessKwhList.size(), c->chart.excessExportList.size(),
                            c->chart.excessStoreList.size(), c->chart.sumExcessList.size(), c->chart.maxHeightList.size()})
            QCOMPARE(n, 3);
        // The failed period holds its place with a zero sum and an empty chart, so the third
        // harvest is found at index 2 and not at 1.
        QCOMPARE(c->chart.sumHarvestList.at(1), 0.0);
        QVERIFY(c->chart.chartHarvestKwhList.at(1).isEmpty());
        QCOMPARE(c->chart.chartHarvestKwhList.at(2).size(), 2);
        QCOMPARE(c->chart.sumExcessList.at(0), 9.0);
    }

    // ---- Excess ----

    void excessFilter_data() {
        QTest::addColumn<QList<double>>("enjoy");
        QTest::addColumn<QList<double>>("excess");
        QTest::addColumn<QList<double>>("shown");
        QTest::addColumn<double>("exported");
        QTest::addColumn<double>("sum");
        // An excess point counts only where enjoy is not zero at the same position, so the 4
        // becomes 0. The sum of 9 is the header's, since the shown points add up to 8.
        QTest::newRow("paired") << QList<double>{1, 0, 2} << QList<double>{3, 4, 5} << QList<double>{3, 0, 5} << 100.0 << 9.0;
        // With no enjoy at all, the header's 9 is not used either: share and sum both become 0.
        QTest::newRow("no enjoy") << QList<double>{0, 0, 0} << QList<double>{3, 4, 5} << QList<double>{0, 0, 0} << 0.0 << 0.0;
    }
    void excessFilter() {
        QFETCH(QList<double>, enjoy);
        QFETCH(QList<double>, excess);
        QFETCH(QList<double>, shown);
        QFETCH(double, exported);
        QFETCH(double, sum);
        auto* c = madeVerified();
        answer("harvest", {sdcHarvest({1, 1, 1})});
        answer("source", {sdcSource(enjoy)});
        answer("excess", {sdcExcess(excess)});
        runChart(c);
        QList<double> got;
        for (const auto& p : c->chart.chartExcessKwh()) {
            // The -1 makes a point without a value differ from one that was set to 0.
            got << p.excessKwh.value_or(-1);
            QVERIFY(!p.dateTime);
        }
        QCOMPARE(got, shown);
        QCOMPARE(c->chart.excessExport(), exported);
        QCOMPARE(c->chart.sumExcess(), sum);
        QCOMPARE(c->chart.excessExportList(), QList<double>{exported});
    }
    // Three excess points cannot be paired with two enjoy points, so the step ends without using
    // the reply. It must still clear its flag and add its one entry to each list, and the header's
    // 9 is not taken over.
    void longerExcessEndsItsStep() {
        auto* c = madeVerified();
        answer("harvest", {sdcHarvest({1, 1})});
        answer("source", {sdcSource({1, 2})});
        answer("excess", {sdcExcess({1, 2, 3})});
        runChart(c);
        QVERIFY(!c->chart.isRefreshExcessChart());
        QCOMPARE(c->chart.chartExcessKwh.size(), 2);  // the zero points the harvest made
        QCOMPARE(c->chart.excessExport(), 0.0);
        QCOMPARE(c->chart.chartExcessKwhList.size(), 1);
        QCOMPARE(c->chart.sumExcessList(), QList<double>{0});
    }

    // ---- activeSince ----

    void activeSince_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("expected");
        // This site has a date of its own, and the one the server sends is ignored.
        QTest::newRow("own site") << "veltaro" << "05/03/2021" << "2022-09-01";
        QTest::newRow("read") << "Roof" << "05/03/2021" << "2021-03-05";
        // A text that does not split into day, month and year gives the same fallback date as a
        // missing one.
        QTest::newRow("too few parts") << "Roof" << "2021" << "2020-09-01";
        QTest::newRow("absent") << "Roof" << "" << "2020-09-01";
    }
    void activeSince() {
        QFETCH(QString, site);
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        auto* c = madeVerified();
        c->project.projectId.set(c->project.ticket(), site);
        answer("details", {sdcDetails(sent)});
        runChart(c);
        QCOMPARE(c->chart.activeSince(), expected);
    }

    // ---- Runs never mix ----

    void newRunReplacesOld() {
        auto* c = madeVerified();
        servers->live->hold("GET", "/api/v1/chart/harvest/day");
        c->startDate = "01/May/2023";
        c->showChart(1);
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->heldCount(), 1, 5000);
        servers->live->stopHolding();
        c->startDate = "02/May/2023";
        auto second = c->showChart(1);
        servers->live->release(0);
        awaitTask(std::move(second));
        QVERIFY(qbtest::settle());
        QCOMPARE(periodsOf("harvest"), (QStringList{"01/May/2023", "02/May/2023"}));
        QCOMPARE(periodsOf("source"), QStringList{"02/May/2023"});
        QCOMPARE(c->chart.sumHarvestList.size(), 1);
        QVERIFY(!c->chart.isRefreshChart());
    }
    void tickDuringRangeRunSendsNothing() {
        auto* c = madeVerified();
        // Started just to get a running chart timer; the range run that matters comes after it.
        awaitTask(c->showChartsMode());
        c->rangeCount = 2;
        c->currentPeriodDay = "2024-02-28";
        c->currentPeriod = "28/February/2024";
        servers->live->hold("GET", "/api/v1/chart/harvest/day");
        calls.clear();
        c->showChart(1);
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->heldCount(), 1, 5000);
        const qsizetype asked = calls.size();
        // Several ticks come while the run waits.
        QVERIFY(c->timerChart);
        // The ticks are given by hand, so the result does not rest on the timer having fired by
        // itself during the wait. A tick that began a new run would show up in calls and would
        // throw away the range loaded so far.
        for (int i = 0; i < 3; ++i) qbtest::tick(c->timerChart);
        QVERIFY(qbtest::settle());
        QCOMPARE(calls.size(), asked);
        servers->live->stopHolding();
        servers->live->releaseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
    }
    // Leaving the page must delete the controller with its run half done and its stream open. When
    // the held reply arrives afterwards, the rest of the run must not go on, so no further request
    // may appear.
    void leavingMidRunWritesNothing() {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/systemdata");
        auto* c = madeVerified();
        // Becomes null when the controller is deleted, which allows the check without touching a
        // dead object.
        QPointer<SystemdataController> alive(c);
        awaitTask(c->showChartsMode());
        c->project.siteList.set(c->project.ticket(), "PV1: x");
        c->connectStream();
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 1, 5000);
        servers->live->hold("GET", "/api/v1/chart/harvest/day");
        c->showChart(1);
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->heldCount(), 1, 5000);
        calls.clear();
        nav.pop();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 5000);
        servers->live->stopHolding();
        servers->live->releaseAll();
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 0, 5000);
        QVERIFY(qbtest::settle());
        QVERIFY(calls.isEmpty());
    }

    // ---- onReady ----

    void readyWithoutArgumentsOpensNothing() {
        // No route is shown here, so there are no arguments; ready() must then leave the project
        // empty and open no page.
        auto* c = madeVerified();
        awaitTask(c->ready());
        QVERIFY(c->isNotif().isEmpty());
        QVERIFY(c->project.projectId().isEmpty());
        QVERIFY(c->project.siteList().isEmpty());
        QCOMPARE(qb::Navigator::instance().depth(), 0);
    }
    void siteLocationEntry_data() {
        QTest::addColumn<bool>("verified");
        QTest::newRow("company") << true;
        QTest::newRow("no company") << false;
    }
    // Enters through a route whose arguments already name a project, so the detail page should
    // open by itself once the company is known. Without a company it stays on the list page and
    // opens no stream.
    void siteLocationEntry() {
        QFETCH(bool, verified);
        if (!verified) answer("verify", {sdcFailed()});
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/systemdata", {{"isNotif", "View System Data"}, {"projectId", "Roof"}, {"siteList", "PV0012A: Main"}});
        qb::Registry::instance().put(new SystemDataService(servers->base->baseUrl()));
        // Built by hand rather than with make(), so that the controller's own detail page is used.
        // The title label looked up below exists only in that one.
        auto* c = new SystemdataController;
        c->setClock([] { return kSdcNow; });
        qb::Registry::instance().put(c);
        QPointer<SystemdataController> alive(c);
        // The registry tells the controller of the shown route that it is ready.
        if (!verified) {
            QTRY_VERIFY_WITH_TIMEOUT(!c->isLoading(), 5000);
            QVERIFY(qbtest::settle());
            QCOMPARE(nav.currentName(), "/systemdata");
            QVERIFY(servers->live->webSocketPaths().isEmpty());
            QVERIFY(!c->isStream());
            return;
        }
        // Home, the list page and the detail page on top of it.
        QTRY_COMPARE_WITH_TIMEOUT(nav.depth(), 3, 5000);
        QVERIFY(c->isStream());
        QVERIFY(c->isFromSiteLocation());
        QVERIFY(c->isFullScreen());
        QCOMPARE(c->project.chartMode(), 1);
        QCOMPARE(c->project.indexPR(), 1);
        QCOMPARE(c->project.projectId(), "Roof");
        auto* title = nav.currentWidget()->findChild<QLabel*>("systemDataDetailTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), "System Data");
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->webSocketPaths(), QStringList{"/ws/PV0012a"}, 5000);
        // One step back from the detail page leads home, past the list page the user never chose
        // to see. That also deletes the controller and closes its stream.
        nav.pop();
        QTRY_COMPARE_WITH_TIMEOUT(nav.currentName(), QString("/home"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 0, 5000);
    }

    // ---- Stream ----

    void websocketId_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("id");
        QTest::newRow("with address") << "PV0012A: Main roof" << "PV0012a";
        QTest::newRow("colon alone") << "PV0012A:" << "PV0012a";
        QTest::newRow("digit last") << "pv9" << "pv9";
        QTest::newRow("no colon") << "SiteB" << "Siteb";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("colon first") << ":x" << "";
    }
    // The id is the text before the first colon with its last character in lower case; other
    // letters keep their case. Without a colon the whole text is used, and nothing before the
    // colon gives an empty id.
    void websocketId() {
        QFETCH(QString, site);
        QFETCH(QString, id);
        QCOMPARE(SystemdataController::websocketId(site), id);
    }
    // An empty id must not open a socket, and closeStream() has to cope with there being no
    // channel, as it can be called when none was opened.
    void noIdOpensNothing() {
        auto* c = madeVerified();
        c->project.siteList.set(c->project.ticket(), ":x");
        c->connectStream();
        QVERIFY(!c->_channel);
        c->closeStream();  // nothing opened: nothing to close
        QVERIFY(!c->_channel);
    }
    void framesReachTheListeners() {
        auto* c = madeVerified();
        QSignalSpy spy(c, &SystemdataController::eventStream);
        c->project.siteList.set(c->project.ticket(), "PV0012A: Main");
        c->isStream = false;
        awaitTask(c->monitoringDaily());
        c->isStream = true;
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 1, 5000);
        servers->live->pushText(R"({"project_name":"Roof","ts":"t1"})");
        servers->live->pushText(R"({"project_name":"Roof","ts":"t1"})");
        servers->live->pushText("not json");
        servers->live->pushText("[1,2]");
        servers->live->pushText(R"({"project_name":"Roof","ts":"t2"})");
        // Five frames are sent and three are reported. The repeated t1 frame counts again, as
        // equal frames are not merged, while the broken text and the array are dropped without
        // ending the stream.
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 3, 5000);
        QCOMPARE(c->chart.powerDetail().ts, std::optional<QString>("t2"));
        // The server ending it keeps the last frame.
        servers->live->closeWebSockets();
        // The channel object stays after the server closes it and is merely unconnected, so a test
        // for null does not tell whether the stream is live.
        QTRY_VERIFY_WITH_TIMEOUT(c->_channel && c->_channel->state() == QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(c->chart.powerDetail().ts, std::optional<QString>("t2"));
        // A new stream closes the old one first.
        c->project.siteList.set(c->project.ticket(), "PV7B: x");
        awaitTask(c->monitoringDaily());
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->webSocketPaths(), (QStringList{"/ws/PV0012a", "/ws/PV7b"}), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 1, 5000);
        c->closeStream();
        // Sent after closeStream(), so it must not reach the listeners: the count stays at 3
        // although the server may still see an open socket.
        servers->live->pushText(R"({"ts":"late"})");
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 0, 5000);
        QCOMPARE(spy.size(), 3);
    }

    void projectRowOpensItsStream() {
        auto* c = madeVerified();
        SystemdataController::ProjectReference row;
        row.projectId = "PV0012A";
        row.projectName = "Roof";
        // The text after the second colon is left out of siteList, which becomes "PV0012A: Main
        // roof". The stream id is then made from that.
        row.displayName = "PV0012A: Main roof : Bali";
        // The empty row in front makes the chosen row index 1, so an index that was ignored or off
        // by one would pick the wrong project.
        c->reference.listPR.assign(c->reference.ticket(), {SystemdataController::ProjectReference{}, row});
        c->startDate = "05/June/2023";
        c->startDateDay = "2023-06-05";
        runChart(c, 0);
        awaitTask(c->openProjectReference(1));
        QCOMPARE(c->project.siteList(), "PV0012A: Main roof");
        QVERIFY(c->isStream());
        QVERIFY(!c->isNoProject());
        // The project id is filled from the row's name, not from its projectId field.
        QCOMPARE(c->project.projectId(), "Roof");
        QCOMPARE(c->project.indexPR(), 2);
        QCOMPARE(c->project.chartMode(), 1);
        QCOMPARE(c->currentPeriod(), "05/June/2023");
        QCOMPARE(c->currentPeriodDay(), "2023-06-05");
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->webSocketPaths(), QStringList{"/ws/PV0012a"}, 5000);
        // Charts chosen: the stream closes, the date texts are today's and the charts load.
        awaitTask(c->showChartsMode());
        QVERIFY(!c->isStream());
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), 0, 5000);
        // Choosing charts starts from today again, so the June date set earlier is not the one
        // asked for.
        QCOMPARE(periodsOf("harvest").value(0), "28/February/2024");
    }
    void pickedPeriodIsWhatTheRunAsks() {
        auto* c = madeVerified();
        c->project.chartMode.set(c->project.ticket(), 1);
        c->periodTypePicked = 1;
        // One period after the first, so June and July are both asked for.
        c->rangeCountPicked = 1;
        c->startDate = "June/2023";
        c->startDateDay = "2023-06-01";
        c->applyPickedPeriod();
        QCOMPARE(c->periodType(), 1);
        QCOMPARE(c->rangeCount(), 1);
        // applyPickedPeriod() gives no task to wait for, so the flag is watched instead. This
        // works because the flag is already set when the call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        QCOMPARE(periodsOf("harvest"), (QStringList{"june/2023", "july/2023"}));
        QCOMPARE(c->currentPeriod(), "June/2023");
    }

    // ---- Export ----

    void exportTicks_data() {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sites");
        QTest::newRow("three daily") << QStringList{"A", "B", "C"} << 0 << "/api/export/day" << "A,B,C";
        // A second tick on B takes it out again, and the rest keep the order in which they were
        // ticked.
        QTest::newRow("B unticked, monthly") << QStringList{"A", "B", "C", "B"} << 1 << "/api/export/month" << "A,C";
        QTest::newRow("none") << QStringList{} << 0 << "" << "";
    }
    void exportTicks() {
        QFETCH(QStringList, ticks);
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QString, sites);
        EnergyFolderPicker picker;
        picker.folder = "";
        qb::Desktop::setInstance(&picker);
        auto* c = madeVerified();
        c->openExportDialog();
        // Opening the dialog puts in today's date from the clock; pickExportDate() then replaces
        // it.
        QCOMPARE(c->dateFormat(), "2024-02-28");
        for (const QString& t : ticks) c->toggleExportSite(t);
        c->pickExportDate(type, QDate(2024, 1, 15));
        QCOMPARE(c->exportDateLabel(), type == 1 ? "January 2024" : "15 January 2024");
        awaitTask(c->fetchPrintList());
        if (path.isEmpty()) {
            // With no site ticked nothing may be sent, and the wait gives a stray request time to
            // show up.
            QVERIFY(qbtest::settle());
            QVERIFY(calls.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 1, 5000);
            QCOMPARE(recorded.at(0).path, path);
            QCOMPARE(recorded.at(0).queryValue("data"), sites);
            if (type == 0) QCOMPARE(recorded.at(0).queryValue("search_date"), "2024-01-15");
        }
        // Takes out the picker, which is a local object and ends with this function.
        qb::Desktop::setInstance(nullptr);
    }
};

// The test class is declared in a .cpp file, so its moc output is included by hand below; without
// it the class would have no meta-object code to link with.
QB_TEST(SystemdataControllerTest)
#include "systemdata_controller_test.moc"
