/*
 * Drives the My Jobs controller through real navigation against a scripted back end, then checks
 * the requests sent, the list and job state left behind and the page on top. Each test starts the
 * rig anew; rig.open() pushes the route, which runs the first survey load, and the test then
 * scripts replies, calls the controller and waits for Rig::idle before it reads anything. A reply
 * must be scripted before the call that fetches it, and the request log is cleared where earlier
 * loads would disturb a count. The deep-link tests pass route arguments instead and wait for the
 * job page to become the current widget.
 */
#include "patience.h"
#include "myjobs_fixture.h"

#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "platform/alerts.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QToolButton>

using qb::Json;
using namespace myjobsfixture;

namespace {

// A surveyor record of `user` with `answer`.
Json jobSurveyorOf(const char* user, const char* answer) {
    // All ids derive from the user: "3" gives record "sv-3" and contact "c-3". The user's own
    // record is recognised by `contact.user_id`, not by the record's id.
    return Json{{"id", std::string("sv-") + user},
                {"status", answer},
                {"contact", {{"id", std::string("c-") + user}, {"user_id", user}}}};
}

// A null `surveyors` removes the key from the row altogether, while an empty array stays in the
// row as an empty array.
Json jobRowWith(const char* id, Json surveyors) {
    Json row = sample::surveyJobRow("2002");
    row["id"] = id;
    if (surveyors.is_null()) row.erase("surveyors");
    else row["surveyors"] = std::move(surveyors);
    return row;
}

// Gives one entry per row, with "-" where the user has no surveyor record, so that positions can
// be compared with the rows of the survey list.
QStringList jobEntries(const MyjobsController* c) {
    QStringList out;
    for (const auto& e : c->lists().mySurveyorList()) out << (e ? e->id.value_or(QString()) : QStringLiteral("-"));
    return out;
}

}  // namespace

class MyJobsControllerTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Borrowed from the rig and set again by each init(); the rig starts and stops it.
    FakeBackend* backend = nullptr;

    // Affects later loads only. The list that rig.open() has already fetched stays until the test
    // fetches again.
    void answerSurveyList(const Json& reply) {
        backend->onJson("GET", kSurveyIndex, reply);
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    // Pins the request made on opening: page 1, 50 per page, with the filter and search fields
    // present but empty. The stack is then two deep, home and My Jobs, and the user's surveyor
    // entries run parallel to the 50 rows.
    void openingWithoutArgumentsLoadsTheSurveyListOnce() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        QCOMPARE(qb::Registry::instance().find<MyjobsController>(), c);
        // Lets outstanding work finish first, so that a second, unwanted load would be in the log
        // when the requests are counted.
        QVERIFY(qbtest::settle());
        const auto loads = backend->requestsTo(kSurveyIndex);
        QCOMPARE(loads.size(), qsizetype(1));
        QCOMPARE(loads[0].query, QString("q_surveyors_status=&q_client_name=&q_lead_no=&page=1&q_paging=50"));
        QVERIFY(backend->requestsTo(kInstallationIndex).isEmpty());
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/myjobs"));
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        QCOMPARE(c->lists().surveyList.size(), qsizetype(50));
        QCOMPARE(c->lists().mySurveyorList.size(), qsizetype(50));
        QCOMPARE(c->lists().metaSurvey().lastPage, std::optional<qint64>(2));
        QVERIFY(c->lists().isNotif().isEmpty());
        QCOMPARE(c->lists().idUser(), QString("3"));
    }

    void withoutStoredUserTheIdIsEmpty() {
        // The second argument is the stored user id; the empty string stands for nobody signed in.
        MyjobsController* c = rig.open({}, QString());
        QVERIFY(c);
        QCOMPARE(c->lists().idUser(), QString());
        // No user, so no row has the user's surveyor record.
        for (const auto& e : c->lists().mySurveyorList()) QVERIFY(!e);
    }

    // Each data row holds a whole reply as text, since the column is a QString, and the entry
    // expected for each list row. The test parses the text back into JSON before scripting it.
    void mySurveyorEntries_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("entries");
        const Json mine = jobSurveyorOf("3", "Approved"), other = jobSurveyorOf("4", "Waiting");
        Json twice = Json::array({jobSurveyorOf("3", "Rejected"), jobSurveyorOf("3", "Approved")});
        // Both records belong to user "3", so the second gets an id of its own. A result of "sv-3"
        // then proves that the first match was taken, although it is the rejected one.
        twice[1]["id"] = "sv-3b";
        // One record has an empty `user_id` and the other no contact at all; neither may count as
        // a match.
        const Json noUser = Json::array({Json{{"id", "sv-x"}, {"status", "Waiting"}, {"contact", {{"user_id", ""}}}},
                                         Json{{"id", "sv-y"}, {"status", "Waiting"}}});
        const auto page = [](Json rows) {
            return QString::fromStdString(sample::ok(sample::jobPage(rows, "https://x/", 1, 50)).dump());
        };
        QTest::newRow("no surveyors, later rows keep theirs")
            << page(Json::array({jobRowWith("1", nullptr), jobRowWith("2", Json::array({other, mine}))}))
            << QStringList{"-", "sv-3"};
        QTest::newRow("null surveyors") << page(Json::array({jobRowWith("1", Json(nullptr)), jobRowWith("2", Json::array({mine}))}))
                                        << QStringList{"-", "sv-3"};
        QTest::newRow("two matches: the first") << page(Json::array({jobRowWith("1", twice)})) << QStringList{"sv-3"};
        QTest::newRow("none of the user") << page(Json::array({jobRowWith("1", Json::array({other}))})) << QStringList{"-"};
        QTest::newRow("empty or missing user ids never match") << page(Json::array({jobRowWith("1", noUser)}))
                                                               << QStringList{"-"};
        QTest::newRow("no data: empty lists") << R"({"status":true,"message":"OK"})" << QStringList{};
    }
    void mySurveyorEntries() {
        QFETCH(QString, reply);
        QFETCH(QStringList, entries);
        MyjobsController* c = rig.open();
        QVERIFY(c);
        answerSurveyList(Json::parse(reply.toStdString()));
        // The load from opening must be over before the next fetch, so that the lists checked
        // below come from the scripted reply.
        QVERIFY(qbtest::settle());
        c->fetchListSurvey();
        QVERIFY(Rig::idle(c));
        QCOMPARE(jobEntries(c), entries);
        QCOMPARE(c->lists().surveyList.size(), qsizetype(entries.size()));
        // A reply without data also resets the paging details: no current page and no links are
        // left over from the first load.
        if (entries.isEmpty()) QVERIFY(!c->lists().metaSurvey().currentPage && c->lists().metaSurvey().links.isEmpty());
    }

    // A reply with `status` false must not clear what is on screen: the 50 rows and page 1 of the
    // first load both stay.
    void refusedListLeavesEverything() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        answerSurveyList(Json{{"status", false}, {"message", "Nope"}});
        c->fetchListSurvey();
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->lists().surveyList.size(), qsizetype(50));
        QCOMPARE(c->lists().metaSurvey().currentPage, std::optional<qint64>(1));
    }

    void pagingCarriesFilterAndSearch() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        backend->clearRequests();
        c->lists().statusFilter = QStringLiteral("Rejected");
        c->lists().searchController.current()->setText(QStringLiteral("Surya & Co"));
        c->fetchWithPaginationSurveyList(3);
        QVERIFY(Rig::idle(c));
        // The one search text is sent as both client name and lead number. It is form encoded, so
        // "Surya & Co" becomes "Surya+%26+Co" and its ampersand cannot split the query.
        QCOMPARE(backend->last().query,
                 QString("q_surveyors_status=Rejected&q_client_name=Surya+%26+Co&q_lead_no=Surya+%26+Co&page=3&q_paging=50"));
        QCOMPARE(c->lists().pageSurvey(), 3);
    }

    void aSlowOlderPageNeverReplacesANewerOne() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // Page 2 is answered after page 3.
        backend->onHandler("GET", kSurveyIndex, [](const RecordedRequest& r) {
            // Names the row after the page asked for, so the id in the list tells which reply was
            // applied last.
            const int page = r.queryValue("page").toInt();
            Json rows = Json::array({jobRowWith(page == 2 ? "page-2" : "page-3", Json::array())});
            return ScriptedReply::json(sample::ok(sample::jobPage(rows, "https://x/", 1, 50)));
        });
        // Holds back the reply for page 2 only. Page 3 is requested later but answered first,
        // which fixes the order of the race instead of leaving it to timing.
        backend->hold([](const RecordedRequest& r) { return r.path == kSurveyIndex && r.queryValue("page") == u"2"; });
        c->fetchWithPaginationSurveyList(2);
        c->fetchWithPaginationSurveyList(3);
        // Until page 3 arrives the list still has the 50 rows of the first load. The size check
        // waits for the one-row list before reading its id.
        QTRY_COMPARE_WITH_TIMEOUT(c->lists().surveyList.size() == 1 ? *c->lists().surveyList.at(0).id : QString(),
                                  QString("page-3"), 5000);
        // The flag belongs to the latest load, which is over.
        QVERIFY(!c->lists().isLoadingSurvey());
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        // Now the outdated reply arrives. It may change neither the rows nor the loading flag.
        backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(*c->lists().surveyList.at(0).id, QString("page-3"));
        QVERIFY(!c->lists().isLoadingSurvey());
    }

    // Walks one record through three loads: a success fills it, a refusal keeps it but clears the
    // surveyor status, and a success without data replaces it with an empty one.
    void infoLoadRules() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        c->fetchInfoSurvey(QStringLiteral("2041"));
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->surveyJob().infoSurvey().id, std::optional<QString>("2041"));
        // Put in by hand under the current ticket, so that the refused load below has a value to
        // clear.
        c->surveyJob().statusSurveyor.set(c->surveyJob().ticket(), QStringLiteral("Waiting"));
        backend->onJson("GET", "/api/v1/myjob/survey/2041/show", Json{{"status", false}, {"message", "No"}}, 404);
        c->fetchInfoSurvey(QStringLiteral("2041"));
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->surveyJob().infoSurvey().id, std::optional<QString>("2041"));
        QCOMPARE(c->surveyJob().statusSurveyor(), QString());
        // `status` true without data: an empty record.
        backend->onJson("GET", "/api/v1/myjob/survey/2041/show", Json{{"status", true}});
        c->fetchInfoSurvey(QStringLiteral("2041"));
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->surveyJob().infoSurvey().id);
    }

    // The flag starts as true, and a reply without `self_survey_flag` leaves it so. The second
    // reply carries an explicit false, which does overwrite it: a missing key and false are
    // different answers.
    void detailKeepsTheFlagWithoutOne() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        c->surveyJob().selfSurveyFlag.set(c->surveyJob().ticket(), true);
        Json job = sample::surveyJobDetail("2003");
        job.erase("self_survey_flag");
        backend->onJson("GET", "/api/v1/myjob/survey/2003/edit", sample::ok(job));
        c->fetchDetailSurvey(QStringLiteral("2003"));
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->surveyJob().detailSurvey().id, std::optional<QString>("2003"));
        QVERIFY(c->surveyJob().selfSurveyFlag());
        job["self_survey_flag"] = false;
        backend->onJson("GET", "/api/v1/myjob/survey/2003/edit", sample::ok(job));
        c->fetchDetailSurvey(QStringLiteral("2003"));
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->surveyJob().selfSurveyFlag());
    }

    // Crosses both answers with both outcomes, because the reloads that follow depend on the two
    // together.
    void answers_data() {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<bool>("taken");
        QTest::newRow("approve taken") << true << true;
        QTest::newRow("approve refused") << true << false;
        QTest::newRow("reject taken") << false << true;
        QTest::newRow("reject refused") << false << false;
    }
    // An answer that is taken reloads the survey list once, and an approval also loads the job's
    // detail. A refusal reloads nothing and hands the server's message back to the caller.
    void answers() {
        QFETCH(bool, approve);
        QFETCH(bool, taken);
        MyjobsController* c = rig.open();
        QVERIFY(c);
        c->lists().leadId = QStringLiteral("2041");
        const QString path = QStringLiteral("/api/v1/myjob/survey/2041/") + (approve ? "approve" : "reject");
        backend->onJson("POST", path,
                        taken ? Json{{"status", true}, {"message", "Success"}}
                              : Json{{"status", false}, {"message", "This job has already been answered"}});
        // Drops the requests made on opening, so that the counts below cover only what the answer
        // caused.
        backend->clearRequests();
        // Watches for alerts during the answer. The refusal text is returned for the page to show,
        // so an alert as well would tell the user twice.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        bool done = false;
        JobAnswer answer;
        // The coroutine uses the lambda's captures after each suspension, so the lambda is a named
        // local that outlives the wait. Calling a temporary lambda would leave those references
        // dangling.
        auto run = [&]() -> QCoro::Task<> {
            if (approve) answer = co_await c->fetchSurveyApproved();
            else answer = co_await c->fetchSurveyRejected();
            done = true;
        };
        run();
        QVERIFY(qbtest::waitFor([&] { return done; }, 5000));
        QCOMPARE(answer.taken, taken);
        QCOMPARE(answer.failureText, taken ? QString() : QString("This job has already been answered"));
        QVERIFY(Rig::idle(c));
        QVERIFY(qbtest::settle());
        QCOMPARE(backend->requestsTo(kSurveyIndex).size(), qsizetype(taken ? 1 : 0));
        // The detail is fetched only for an answer that was both taken and an approval; after a
        // rejection the count must be zero.
        QCOMPARE(backend->requestsTo("/api/v1/myjob/survey/2041/edit").size(), qsizetype(taken && approve ? 1 : 0));
        QCOMPARE(alerts.count(), 0);
    }

    void answerFailureTexts() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        c->lists().leadId = QStringLiteral("2041");
        // Runs one answer to its end and returns it. The optional doubles as the sign of
        // completion, and after 5 s without a result a default JobAnswer comes back, which the
        // comparisons then judge.
        const auto answer = [c](bool approve) {
            std::optional<JobAnswer> out;
            auto run = [&]() -> QCoro::Task<> {
                if (approve) out = co_await c->fetchSurveyApproved();
                else out = co_await c->fetchSurveyRejected();
            };
            run();
            (void)qbtest::waitFor([&] { return out.has_value(); }, 5000);
            return out.value_or(JobAnswer{});
        };
        // Refused without a message; a server failure without a reply: the page says it.
        backend->onJson("POST", "/api/v1/myjob/survey/2041/approve", Json{{"status", false}});
        QCOMPARE(answer(true).failureText, qb::kUnknownNetworkError);
        backend->onJson("POST", "/api/v1/myjob/survey/2041/reject", Json{{"status", false}}, 500);
        QCOMPARE(answer(false).failureText, qb::kUnknownNetworkError);
        // The service has already said it: the page says nothing more.
        ScriptedReply html;
        html.body = "<html></html>";
        html.contentType = "text/html";
        backend->on("POST", "/api/v1/myjob/survey/2041/approve", html);
        // Created only now, so the count of one belongs to the HTML reply alone and not to the two
        // refusals before it.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const JobAnswer alerted = answer(true);
        QVERIFY(!alerted.taken);
        QCOMPARE(alerted.failureText, QString());
        QCOMPARE(alerts.count(), 1);
        // No job open: nothing is sent.
        c->lists().leadId = QString();
        backend->clearRequests();
        QCOMPARE(answer(true).failureText, qb::kUnknownNetworkError);
        QVERIFY(backend->requests().isEmpty());
    }

    // Starts with a filter, a later page and a search text in place, to show what a menu switch
    // resets: the search is emptied and loading restarts at page 1, while the status filter
    // survives.
    void menu() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        c->lists().statusFilter = QStringLiteral("Waiting");
        c->lists().pageInstallation = 3;
        c->lists().searchController.current()->setText(QStringLiteral("Braga"));
        backend->clearRequests();
        c->selectMenu(1);
        QVERIFY(c->lists().searchController.text().isEmpty());
        QCOMPARE(c->lists().menuIndex(), 1);
        QVERIFY(Rig::idle(c));
        QCOMPARE(backend->last().path, kInstallationIndex);
        // Page 1 is requested although `pageInstallation` was 3, and the status filter is not part
        // of the installation query.
        QCOMPARE(backend->last().query, QString("page=1&q_paging=50&q_client_name=&q_lead_no="));
        QCOMPARE(c->lists().installationList.size(), qsizetype(20));
        c->lists().pageSurvey = 2;
        c->selectMenu(0);
        QCOMPARE(c->lists().menuIndex(), 0);
        QVERIFY(Rig::idle(c));
        // Back on the survey list the kept filter is sent again, and `pageSurvey` of 2 has given
        // way to page 1.
        QCOMPARE(backend->last().query,
                 QString("q_surveyors_status=Waiting&q_client_name=&q_lead_no=&page=1&q_paging=50"));
        QCOMPARE(c->lists().statusFilter(), QString("Waiting"));
    }

    void backIsInertWhileALoadRuns() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        backend->onHandler("GET", kInstallationIndex, [](const RecordedRequest&) {
            ScriptedReply r = ScriptedReply::json(sample::ok(sample::jobPage(Json::array(), "https://x/", 1, 50)));
            // Keeps the load running for 400 ms, long enough to try every way back while it is
            // pending.
            r.delayMs = 400;
            return r;
        });
        c->selectMenu(1);
        // The flag must be up as soon as selectMenu() returns, before any reply, or the way back
        // would be open for a moment.
        QVERIFY(c->lists().isLoadingInstallation());
        auto* screen = qobject_cast<MyjobsScreen*>(nav.currentWidget());
        QVERIFY(screen && screen->appBar());
        QVERIFY(screen->appBar()->isLoading());
        // Tries the app bar button, the escape key path and the navigator's own back in turn; none
        // may leave the page while the load runs. Once it is idle, the same escape does lead home.
        screen->appBar()->backButton()->click();
        nav.escape();
        nav.back();
        QCOMPARE(nav.currentName(), QString("/myjobs"));
        QVERIFY(Rig::idle(c));
        QVERIFY(!screen->appBar()->isLoading());
        nav.escape();
        QTRY_COMPARE_WITH_TIMEOUT(nav.currentName(), QString("/home"), 5000);
    }

    // Follows a survey link from opening to closing. The job is still "Waiting", so only its
    // `show` record is fetched and no `edit` request goes out.
    void surveyDeepLink() {
        auto& nav = qb::Navigator::instance();
        signIn(QLatin1String(sample::kJobSurveyorUserId));
        nav.offAllNamed("/home");
        // The id is passed as a number here, and the controller must still hold it as the string
        // "2041".
        nav.toNamed("/myjobs", {{"isNotif", "Survey Jobs"}, {"leadId", 2041}});
        auto* c = qb::Registry::instance().find<MyjobsController>();
        QVERIFY(c);
        QTRY_VERIFY_WITH_TIMEOUT(nav.currentWidget() && nav.currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        QCOMPARE(c->lists().menuIndex(), 0);
        QCOMPARE(c->lists().leadId(), QString("2041"));
        QCOMPARE(backend->requestsTo(kSurveyIndex).size(), qsizetype(1));
        QCOMPARE(backend->requestsTo("/api/v1/myjob/survey/2041/show").size(), qsizetype(1));
        QCOMPARE(c->surveyJob().statusSurveyor(), QString("Waiting"));
        QCOMPARE(c->surveyJob().statusSub(), QString("Survey"));
        QVERIFY(backend->requestsTo("/api/v1/myjob/survey/2041/edit").isEmpty());

        // A job opened from the list meanwhile keeps its own stage ("2005" is in "Proposal").
        QVERIFY(Rig::idle(c));
        // The index is zero-based, so 4 opens the fifth row of the list, job "2005".
        c->openSurveyJob(4);
        QTRY_COMPARE_WITH_TIMEOUT(c->lists().leadId(), QString("2005"), 5000);
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->surveyJob().statusSub(), QString("Proposal"));
        // The four levels are home, My Jobs, the linked job and the job opened from the list.
        QTRY_COMPARE_WITH_TIMEOUT(nav.depth(), 4, 5000);
        // Closing the job opened from the list goes back one level only, to the linked page.
        nav.pop();
        QCOMPARE(nav.depth(), 3);

        // Closing the linked page leaves My Jobs too.
        nav.pop();
        QTRY_COMPARE_WITH_TIMEOUT(nav.currentName(), QString("/home"), 5000);
        QCOMPARE(nav.depth(), 1);
    }

    // Counterpart to the waiting job in surveyDeepLink(): for an approved one the link loads the
    // detail as well, and that load is over by the time the page shows.
    void approvedJobFromALinkLoadsTheDetailToo() {
        MyjobsController* c = rig.open({{"isNotif", "Survey Jobs"}, {"leadId", "2002"}});
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY_WITH_TIMEOUT(nav.currentWidget() && nav.currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        QCOMPARE(c->surveyJob().statusSurveyor(), QString("Approved"));
        QCOMPARE(c->surveyJob().detailSurvey().id, std::optional<QString>("2002"));
        QVERIFY(!c->lists().isLoadingDetail());
    }

    // The job page opens in both cases. What differs is its content: the job view after a good
    // load, the not-available notice after a failed one.
    void installationDeepLink_data() {
        QTest::addColumn<QString>("leadId");
        QTest::addColumn<bool>("available");
        QTest::newRow("job 1977") << "1977" << true;
        QTest::newRow("failed load") << "9999" << false;
    }
    void installationDeepLink() {
        QFETCH(QString, leadId);
        QFETCH(bool, available);
        MyjobsController* c = rig.open({{"isNotif", "Engineer Jobs"}, {"leadId", leadId}},
                                       QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY_WITH_TIMEOUT(nav.currentWidget() && nav.currentWidget()->objectName() == "InstallationMyJobsDetail",
                                 5000);
        QCOMPARE(c->lists().menuIndex(), 1);
        QCOMPARE(c->installation().isInstallationAvailable(), available);
        QWidget* page = nav.currentWidget();
        // The two checks mirror each other, so exactly one of the notice and the content view may
        // exist on the page.
        QCOMPARE(bool(page->findChild<QWidget*>("installationJobUnavailable")), !available);
        QCOMPARE(bool(page->findChild<QWidget*>("InstallationMyJobsContentView")), available);
        if (available) QCOMPARE(c->installation().detailInstallation().id, std::optional<QString>("1977"));
        nav.pop();
        QTRY_COMPARE_WITH_TIMEOUT(nav.currentName(), QString("/home"), 5000);
    }

    // Each row breaks one condition for a link: the kind, the presence of an id, or an id that is
    // not empty. "Survey jobs" differs from the accepted "Survey Jobs" in one letter's case, so
    // the match is exact.
    void otherLinksOpenNothing_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("other kind") << QVariantMap{{"isNotif", "Survey jobs"}, {"leadId", "2041"}};
        QTest::newRow("no id") << QVariantMap{{"isNotif", "Survey Jobs"}};
        QTest::newRow("empty id") << QVariantMap{{"isNotif", "Engineer Jobs"}, {"leadId", ""}};
    }
    // Arguments that name no job leave the plain My Jobs page on top, two levels deep.
    void otherLinksOpenNothing() {
        QFETCH(QVariantMap, args);
        MyjobsController* c = rig.open(args);
        QVERIFY(c);
        QVERIFY(qbtest::settle());
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/myjobs"));
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        // Checks every request made, so a job fetched without its page being opened would be
        // caught too.
        for (const auto& r : backend->requests()) QVERIFY2(!r.path.contains("/show") && !r.path.contains("/edit"), qPrintable(r.path));
    }

    void aLinkPageClosedAfterTheRouteLeftPopsNothingElse() {
        MyjobsController* c = rig.open({{"isNotif", "Survey Jobs"}, {"leadId", "2041"}});
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY_WITH_TIMEOUT(nav.currentWidget() && nav.currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        // A log-out replaces the stack: the page goes with it, and nothing else is popped.
        nav.offAllNamed("/home");
        // Gives whatever follows the page's closing time to run, since a stray pop would come only
        // after the stack has been replaced.
        QVERIFY(qbtest::settle());
        QCOMPARE(nav.currentName(), QString("/home"));
        QCOMPARE(nav.depth(), 1);
    }
};

QB_TEST(MyJobsControllerTest)
#include "myjobs_controller_test.moc"
