// My Jobs against the demo back end: the demo notification "Survey Job" opens job 2041, which the
// demo surveyor has taken, and the surveyor's answer on a waiting job changes what the list shows.
#include "patience.h"
#include "myjobs_fixture.h"

#include "await_task.h"
#include "demo_data.h"
#include "demo_engineering_report.h"
#include "demo_myjobs.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/myjobs_service.h"
#include "datalayers/service/remote/notification_service.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "presentation/crm/controllers/survey_work.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "presentation/notification/notification_tap.h"
#include "test_registry.h"

#include <algorithm>

using namespace myjobsfixture;

// The fixture's `Rig` is used here just as a handle on the back end that init() has started:
// `Rig{backend}` is built afresh for each open(), and its start() and stop() are not called. The
// demo install functions supply the routes in place of serveJobs().
class MyJobsDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

private slots:
    // Routes are set once for the class while resetApp() runs around each test, so the tests rely
    // on the routes outliving Navigator::reset().
    void initTestCase() { installRoutes(); }
    void init() {
        // resetApp() comes first because it also removes the session; the user id and the token
        // written further down would be lost if it ran after them. pointAt() follows start() so
        // that the app is handed the address of a server that is running.
        resetApp();
        backend = new FakeBackend(this);
        installLoginDemo(*backend);
        installHomeDemo(*backend);
        installMyJobsDemo(*backend);
        QVERIFY(backend->start());
        pointAt(*backend);
        signIn(QLatin1String(sample::kJobSurveyorUserId));
        // signIn() stores a user id and a role but no token, so the token is saved separately.
        CacheManager().saveToken("demo-token-sales", "sales@demo.quorbit.test");
    }
    // The app is reset while the back end still exists, so pages and controllers go before the
    // server they talk to. The explicit delete keeps servers from piling up, since the test object
    // is their parent and lives for the whole run.
    void cleanup() {
        resetApp();
        delete backend;
        backend = nullptr;
    }

    // Takes the tap apart: the notification is fetched, turned into a link and the link's own
    // route and arguments are handed to the navigator. Rig::open() is not used, as it would supply
    // its own arguments.
    void surveyJobNotificationOpensJob2041() {
        const NotificationService notices(backend->baseUrl());
        auto reply = awaitTask(notices.fetchNotification(QString()));
        QVERIFY(reply && reply->data);
        std::optional<NotificationLink> link;
        // There is no break, so with several unread matches the last one in reply order gives the
        // link; with none, `link` stays empty and the next check fails.
        for (const auto& n : reply->data->datas)
            if (n.title == u"Survey Job" && n.status == u"Unread") link = NotificationTap::link(n, *NotificationTap::decodeData(n.data));
        QVERIFY(link);
        QCOMPARE(link->route, QString("/myjobs"));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed(link->route, link->arguments);
        // The "/myjobs" binding registers the controller as part of the navigation, so it can be
        // looked up at once. The page itself depends on replies, hence the timed wait below.
        auto* c = qb::Registry::instance().find<MyjobsController>();
        QVERIFY(c);
        QTRY_VERIFY_WITH_TIMEOUT(nav.currentWidget() && nav.currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        QCOMPARE(c->lists().leadId(), QString("2041"));
        QCOMPARE(c->surveyJob().infoSurvey().id, std::optional<QString>("2041"));
        // Taken: the full job loads beside the info, so the page shows the survey tabs.
        QCOMPARE(c->surveyJob().statusSurveyor(), QString("Approved"));
        QCOMPARE(c->surveyJob().statusSub(), QString("Survey"));
        // The page can be up before this second load has ended, so this value is waited for while
        // the ones above are compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(c->surveyJob().detailSurvey().id, std::optional<QString>("2041"), 5000);
    }

    void answersChangeTheList() {
        MyjobsController* c = Rig{backend}.open();
        QVERIFY(c);
        // Two pages of the surveyor's jobs, in every answer.
        QCOMPARE(c->lists().surveyList.size(), qsizetype(50));
        // With fifty rows to a page, a last page of 2 puts the total between 51 and 100 jobs.
        QCOMPARE(c->lists().metaSurvey().lastPage, std::optional<qint64>(2));
        QSet<QString> answers, stages;
        // The two lists are parallel: index i is a job in one and the surveyor's answer on that
        // job in the other. A missing value becomes an empty string, which would be an extra
        // member of the set and fail the exact comparisons below.
        for (qsizetype i = 0; i < c->lists().surveyList.size(); ++i) {
            answers << c->lists().mySurveyorList.at(i)->status.value_or(QString());
            stages << c->lists().surveyList.at(i).statusSub.value_or(QString());
        }
        QCOMPARE(answers, QSet<QString>({"Waiting", "Approved", "Accepted", "Rejected"}));
        QCOMPARE(stages, QSet<QString>({"Survey", "Proposal", "Draft"}));

        // "2001", the first row, still waits in "Survey"; "2041" was taken before.
        QCOMPARE(c->lists().surveyList.at(0).id, std::optional<QString>("2001"));
        QCOMPARE(c->lists().mySurveyorList.at(0)->status, std::optional<QString>("Waiting"));
        // Counting up from "2001" at row 0, row 40 is "2041".
        QCOMPARE(c->lists().mySurveyorList.at(40)->status, std::optional<QString>("Approved"));
        // fetchSurveyApproved() takes no id and works on `leadId`, so the job has to be chosen
        // before the call.
        c->lists().leadId = QStringLiteral("2001");
        std::optional<JobAnswer> answer;
        // The closure has a name because a coroutine lambda reads its captures from the closure
        // object even after it has been suspended; a temporary would be gone by then. The task is
        // dropped, and the result reaches the test through `answer`.
        auto run = [&]() -> QCoro::Task<> { answer = co_await c->fetchSurveyApproved(); };
        run();
        QVERIFY(qbtest::waitFor([&] { return answer.has_value(); }, 5000));
        QVERIFY(answer->taken);
        // The answer can arrive while loads are still running, so the list is read after they have
        // settled.
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->lists().mySurveyorList.at(0)->status, std::optional<QString>("Approved"));
        QCOMPARE(c->surveyJob().detailSurvey().id, std::optional<QString>("2001"));
        // A second answer is refused, with the server's message.
        answer.reset();
        auto again = [&]() -> QCoro::Task<> { answer = co_await c->fetchSurveyRejected(); };
        again();
        // `answer` was emptied just above; otherwise this wait would end at once on the result of
        // the first call.
        QVERIFY(qbtest::waitFor([&] { return answer.has_value(); }, 5000));
        QVERIFY(!answer->taken);
        QCOMPARE(answer->failureText, QString("This job has already been answered"));

        // The filter is state of the list and not an argument of the fetch, so it has to be set
        // first. The fetch's task is dropped, and idle() waits on the loading flags instead.
        c->lists().statusFilter = QStringLiteral("Rejected");
        c->fetchWithPaginationSurveyList(1);
        QVERIFY(Rig::idle(c));
        for (const auto& e : c->lists().mySurveyorList()) QCOMPARE(e->status, std::optional<QString>("Rejected"));
    }

    // The job's lead is a CRM demo lead: its buildings and contact persons, a building added
    // under its quoted name, and a building's progress kept for the run.
    void surveyWorkOnJob2041() {
        // These routes are added to a server that is already running, ahead of the first call that
        // needs them.
        installCrmSurveyDemo(*backend);
        MyjobsController* c = Rig{backend}.open();
        QVERIFY(c);
        c->lists().leadId = QStringLiteral("2041");
        // No job page was opened here to load the job, so its id and its stage are written by
        // hand.
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), QStringLiteral("Survey"));
        MyjobsSurveyWorkState& w = c->siteSurvey();
        // The wrapper gives the load a result to wait for. Its closure is a temporary, but it
        // lives to the end of the full expression, so the captured `c` stays valid while
        // awaitTask() waits.
        awaitTask([c]() -> QCoro::Task<bool> { co_await c->fetchLeadBuildingList(); co_return true; }());
        QVERIFY(!w.survey.buildingList.isEmpty());
        QVERIFY(awaitTask(c->fetchLeadContactPersonEngineerList()));
        QVERIFY(!w.contacts.contactPersonEngineerList.isEmpty());
        const qsizetype before = w.survey.buildingList.size();
        // renew() goes before current(), so the text lands in the field that the add will read.
        w.survey.buildingName.renew();
        w.survey.buildingName.current()->setText(QStringLiteral("Gudang Timur"));
        QVERIFY(awaitTask(c->fetchLeadBuildingListAdd()).taken);
        // The add's own task can end before the longer list is in place, so the size is polled
        // against the count taken before.
        QTRY_COMPARE_WITH_TIMEOUT(w.survey.buildingList.size(), before + 1, 5000);
        const QString id = w.survey.buildingList.at(0).id.value_or(QString());
        QVERIFY(!id.isEmpty());
        // Progress is read from the rows of the building list, not from the open building. The
        // list is therefore loaded again after the close, and index 0 has to be the same building
        // in both loads.
        c->openBuilding(id);
        QVERIFY(awaitTask(c->closeBuilding()));
        awaitTask([c]() -> QCoro::Task<bool> { co_await c->fetchLeadBuildingList(); co_return true; }());
        QVERIFY(w.survey.buildingList.at(0).progressBuildings.has_value());
    }

    // Job "102" is the CRM demo's lead in "Survey", taken by the demo surveyor: contacts by the
    // surveyor and by another user, a first building with pictures, subjects and a calculation;
    // the draft job "2048" has no building.
    void surveyedLeadJob102() {
        installCrmSurveyDemo(*backend);
        installSurveyBuildingsDemo(*backend);
        // With these arguments the job opens from the route, as from a notification, so `leadId`
        // and the stage need not be set by hand.
        MyjobsController* c = Rig{backend}.open({{"isNotif", "Survey Jobs"}, {"leadId", "102"}});
        QVERIFY(c);
        QTRY_COMPARE_WITH_TIMEOUT(c->surveyJob().detailSurvey().id, std::optional<QString>("102"), 5000);
        QCOMPARE(c->surveyJob().statusSurveyor(), QString("Approved"));
        QCOMPARE(c->surveyJob().statusSub(), QString("Survey"));
        MyjobsSurveyWorkState& w = c->siteSurvey();
        QVERIFY(awaitTask(c->fetchLeadContactPersonEngineerList()));
        QStringList creators;
        for (const auto& p : w.contacts.contactPersonEngineerList()) creators << p.createdBy.value_or(QString());
        // Comparing lists checks number and order too: two contacts, the one created by "3" first.
        QCOMPARE(creators, (QStringList{"3", "4"}));
        awaitTask([c]() -> QCoro::Task<bool> { co_await c->fetchLeadBuildingList(); co_return true; }());
        QVERIFY(!w.survey.buildingList.isEmpty());
        c->openBuilding(w.survey.buildingList.at(0).id.value_or(QString()));
        QVERIFY(awaitTask(c->closeBuilding()));
        // Pictures and subjects are read after the close, so closing a building must leave what
        // was loaded in place.
        QVERIFY(w.survey.outsideOne.size() > 8);
        QVERIFY(!w.survey.otherBuildingSurvey.isEmpty());
        // The first parentheses get the value object from the controller, the second read it.
        QVERIFY(c->hasCalculationData()());
        // The same controller moves from a job with buildings to one without, so the empty reply
        // must replace the rows of "102" and not leave them standing.
        c->lists().leadId = QStringLiteral("2048");
        awaitTask([c]() -> QCoro::Task<bool> { co_await c->fetchLeadBuildingList(); co_return true; }());
        QVERIFY(w.survey.buildingList.isEmpty());
    }

    // Job "2041"'s first building has a calculation of two roofs (1200 shown "1.200") and seven
    // attachments; its second has none.
    void job2041Calculations() {
        installCrmSurveyDemo(*backend);
        MyjobsController* c = Rig{backend}.open();
        QVERIFY(c);
        c->lists().leadId = QStringLiteral("2041");
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), QStringLiteral("Survey"));
        MyjobsSurveyWorkState& w = c->siteSurvey();
        awaitTask([c]() -> QCoro::Task<bool> { co_await c->fetchLeadBuildingList(); co_return true; }());
        QVERIFY(w.survey.buildingList.size() >= 2);
        // The calculation load takes no building id, so the building has to be named first.
        c->surveyWork().beginOpening(w.survey.buildingList.at(0).id.value_or(QString()));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        QVERIFY(c->hasCalculationData()());
        QCOMPARE(w.survey.roofsLength(), 2);
        QCOMPARE(w.survey.pvPanel.at(0)->text(), QString("1.200"));
        QCOMPARE(w.survey.pvImage.size(), qsizetype(7));
        c->surveyWork().beginOpening(w.survey.buildingList.at(1).id.value_or(QString()));
        // The result is not checked; what matters is that the first building's calculation does
        // not show on the second.
        awaitTask(c->fetchLeadBuildingDetailCalculation());
        QVERIFY(!c->hasCalculationData()());
    }

    // The job's connections are the CRM lead's: a connection added through My Jobs shows in the
    // CRM's list, and the list answers without paging.
    void gridConnectionsOfJob2041AreTheLeads() {
        installCrmSurveyDemo(*backend);
        const MYJOBSService jobs(backend->baseUrl());
        auto list = awaitTask(jobs.fetchContectionListMyJobs("2041"));
        QVERIFY(list && list->status == true && list->data);
        QVERIFY(!list->data->data.isEmpty());
        // last() is the most recent request, so this check has to stand before the add and the CRM
        // call.
        QCOMPARE(backend->last().queryValue("q_paging"), QString());
        auto added = awaitTask(jobs.fetchConnectionAddMyJobs("2041", "Sambungan Gudang"));
        QVERIFY(added && added->status == true && added->data && added->data->id);
        const QString id = *added->data->id;
        auto crmList = awaitTask(CRMService(backend->baseUrl()).fetchContectionList("2041"));
        QVERIFY(crmList && crmList->data);
        // The search does not depend on where the new row is placed, and a row without an id
        // simply compares unequal.
        QVERIFY(std::any_of(crmList->data->data.cbegin(), crmList->data->data.cend(),
                            [&](const auto& row) { return row.id == id; }));
        auto rates = awaitTask(jobs.fetchRateMyJobs());
        QVERIFY(rates && rates->data && !rates->data->data.isEmpty());
    }

    void engineerSeesTheInstallationJobs() {
        // init() signed the surveyor in, so both parts of the identity are replaced: the token
        // here and the user id through open(), which calls signIn() again.
        CacheManager().saveToken("demo-token-engineer-veltaro", "engineer@demo.quorbit.test");
        MyjobsController* c = Rig{backend}.open({{"isNotif", "Engineer Jobs"}, {"leadId", "1977"}},
                                                QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY_WITH_TIMEOUT(nav.currentWidget() && nav.currentWidget()->objectName() == "InstallationMyJobsDetail",
                                 5000);
        QVERIFY(c->installation().isInstallationAvailable());
        // The route opened one job's detail, so the list is loaded explicitly before its page is
        // counted.
        c->fetchListInstallation();
        QVERIFY(Rig::idle(c));
        // More than one page of fifty.
        QCOMPARE(c->lists().installationList.size(), qsizetype(50));
        QCOMPARE(c->lists().metaInstallation().lastPage, std::optional<qint64>(2));
    }

    // Two back ends of one run (as the screenshot tests start them) each serve the report
    // pictures of job "1977" from their own address, not the first one's.
    void reportPicturesComeFromTheirOwnBackEnd() {
        FakeBackend first, second;
        demoreport::install(first);
        demoreport::install(second);
        QVERIFY(first.start());
        QVERIFY(second.start());
        // Going back to the first server on the third pass also catches an address that follows
        // the latest server, not just one that sticks to the first.
        for (FakeBackend* b : {&first, &second, &first}) {
            auto job = awaitTask(MYJOBSService(b->baseUrl()).fetchDetailInstallation(QStringLiteral("1977")));
            QVERIFY(job && job->data);
            int reported = 0;
            for (const auto& p : job->data->imageInstallations) {
                if (p.category.value_or(QString()) != u"Proposed Installation") continue;
                ++reported;
                QVERIFY2(p.image.value_or(QString()).startsWith(b->baseUrl()), qPrintable(p.image.value_or(QString())));
            }
            // The count proves that the address check above has run; with no matching picture the
            // loop would pass without testing anything.
            QCOMPARE(reported, 5);
        }
    }
};

QB_TEST(MyJobsDemoTest)
#include "myjobs_demo_test.moc"
