// Writes PNGs of My Jobs when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "myjobs_fixture.h"

#include "infrastructure/component/molekul/myjobs/card_menu_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/organism/myjobs/organism_my_jobs.h"
#include "platform/main_window.h"
#include "test_registry.h"

#include <QDir>

using qb::Json;
using namespace myjobsfixture;

// Saves a PNG of the main window for each My Jobs state it sets up, with the scripted backend
// answering the calls. `initTestCase` reads the target directory; while that is empty, `init`
// skips a case before the rig or a window exists. Otherwise a case opens My Jobs through the rig,
// brings it to the wanted state by scripted replies, notification arguments or writes on the
// controller, and calls `shoot`. `init` starts the rig before it builds the window, and gives the
// navigator the window's pages and overlay before showing it.
class MyJobsScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    qb::MainWindow* window = nullptr;
    QString dir;

    // Waits 600 ms with the event loop running, so that queued layout and paint work is done
    // before the grab. A failed save marks the case as failed but returns only from here, so the
    // caller's next lines still run.
    void shoot(const QString& name) {
        QTest::qWait(600);
        QVERIFY(window->grab().save(QDir(dir).filePath("myjobs_" + name + ".png")));
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Returning early leaves `dir` empty, which is what `init` tests, and no directory or
        // route is set up.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        // The window stays null until `init` builds it, so a case stopped before that has nothing
        // to undo.
        if (!window) return;
        rig.stop();
        // The navigator lets go of the pages and the overlay before the window that owns them is
        // deleted; the other order would leave it with dangling pointers.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    void surveyList() {
        QVERIFY(rig.open());
        shoot("survey_list");
    }
    void installationList() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        c->selectMenu(1);
        QVERIFY(Rig::idle(c));
        shoot("installation_list");
    }
    void emptyList() {
        // Scripted before `open`, because opening the page is what asks for the list.
        rig.backend->onJson("GET", kSurveyIndex, sample::ok(sample::jobPage(Json::array(), "https://x/", 1, 50)));
        QVERIFY(rig.open());
        shoot("survey_empty");
    }
    void veil() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        rig.backend->onHandler("GET", "/api/v1/myjob/survey/2041/show", [](const RecordedRequest&) {
            ScriptedReply r = ScriptedReply::json(sample::ok(sample::surveyJobInfo("2041")));
            // `shoot` grabs after 600 ms, so with a reply held back for 3000 ms the picture is
            // taken about 2.4 s before the load can end.
            r.delayMs = 3000;
            return r;
        });
        c->fetchInfoSurvey(QStringLiteral("2041"));
        shoot("veil");
        // Waits the slow reply out, so that `cleanup` does not stop the rig with the call still
        // open.
        QVERIFY(Rig::idle(c));
    }
    void installationUnavailable() {
        QVERIFY(rig.open({{"isNotif", "Engineer Jobs"}, {"leadId", "9999"}}, QLatin1String(sample::kJobEngineerUserId)));
        // The job's page comes up some time after `open` returns, so the navigator's current page
        // is polled by its object name before the grab.
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentWidget()->objectName() == "InstallationMyJobsDetail",
                                 5000);
        shoot("installation_unavailable");
    }
    void surveyJobPage() {
        QVERIFY(rig.open({{"isNotif", "Survey Jobs"}, {"leadId", "2041"}}));
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        shoot("survey_job_page");
    }
    // An approved job: the panel's full form.
    void surveyJobPageFull() {
        QVERIFY(rig.open({{"isNotif", "Survey Jobs"}, {"leadId", "2002"}}));
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        shoot("survey_job_page_full");
    }
    // A job whose info does not load: the empty panel.
    void surveyJobPageEmpty() {
        // The refusal must be in place before `open`, since the page loads the job's info on its
        // way up.
        rig.backend->onJson("GET", "/api/v1/myjob/survey/2041/show", Json{{"status", false}, {"message", "No"}});
        QVERIFY(rig.open({{"isNotif", "Survey Jobs"}, {"leadId", "2041"}}));
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        shoot("survey_job_page_empty");
    }
    void surveyPlaceholders() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // Set by hand with no load behind it, so no reply ends the loading state during the wait
        // in `shoot`; it is put back once the picture is saved.
        c->lists().isLoadingSurvey = true;
        shoot("survey_placeholders");
        c->lists().isLoadingSurvey = false;
    }
    void surveySortDialog() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        c->lists().statusFilter = QStringLiteral("Approved");
        SurveyMyJobs::showSortDialog(c);
        shoot("survey_sort_dialog");
    }
    // The stages by the job's stage and the surveyor's answer; "2046" shows its three surveyors.
    void surveyJobStages_data() {
        QTest::addColumn<QString>("statusSub");
        QTest::addColumn<QString>("statusSurveyor");
        QTest::addColumn<QString>("job");
        QTest::newRow("unavailable") << "Draft" << "Waiting" << "2048";
        QTest::newRow("accepted") << "Survey" << "Accepted" << "2041";
        QTest::newRow("rejected") << "Survey" << "Rejected" << "2041";
        QTest::newRow("assignment") << "Survey" << "Approved" << "2046";
    }
    void surveyJobStages() {
        QFETCH(QString, statusSub);
        QFETCH(QString, statusSurveyor);
        QFETCH(QString, job);
        QVERIFY(rig.open({{"isNotif", "Survey Jobs"}, {"leadId", job}}));
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        auto* c = qb::Registry::instance().find<MyjobsController>();
        // The job's own load has to finish first: a reply arriving later could overwrite the stage
        // and the answer set below.
        QVERIFY(Rig::idle(c));
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), statusSub);
        c->surveyJob().statusSurveyor.set(c->surveyJob().ticket(), statusSurveyor);
        // The row's tag keeps the files apart: "accepted" is saved as
        // myjobs_survey_stage_accepted.png.
        shoot("survey_stage_" + QString::fromLatin1(QTest::currentDataTag()));
    }
};

QB_TEST(MyJobsScreenshots)
#include "myjobs_screenshots_test.moc"
