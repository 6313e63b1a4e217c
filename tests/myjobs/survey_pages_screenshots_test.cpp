// Writes PNGs of a job's survey pages over the demo back end's job "102" (the CRM demo's lead in
// "Survey") when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb).
#include "myjobs_fixture.h"

#include "demo_data.h"
#include "demo_myjobs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_others_page.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_checklist.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_other_image_view_my_jobs.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "test_registry.h"

#include <QDir>

using namespace myjobsfixture;

// The slots share nothing but the output folder: init gives each run its own backend, sign-in and
// window, and openTab walks from the job's link to the tab. Results of the waits are discarded, so
// a wait that times out does not by itself fail a slot.
class MyJobsSurveyPagesScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Null outside a run that init has set up; cleanup takes null to mean there is nothing to take
    // down.
    qb::MainWindow* window = nullptr;
    QString dir;

    // The wait runs the event loop, so animations, replies and repaints can finish before the
    // grab. QVERIFY returns from this helper alone: a failed save marks the test as failed, but
    // the calling slot goes on to its next shot.
    void shoot(const QString& name) {
        QTest::qWait(700);
        QVERIFY(window->grab().save(QDir(dir).filePath("myjobs_survey_" + name + ".png")));
    }
    // Closes one route, dialog or page alike, so callers need one call for each route they opened.
    // The short wait lets the closing be handled before the next step.
    void back() {
        qb::Navigator::instance().back();
        QTest::qWait(100);
    }
    // Job "102" opened from its link, on the "Survey Picture" tab.
    MyjobsController* openTab() {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        // Both link arguments are strings, the lead id included.
        nav.toNamed("/myjobs", {{"isNotif", "Survey Jobs"}, {"leadId", "102"}});
        // Looked up only after the navigation, and null is passed on so that the calling slot can
        // fail with its own QVERIFY.
        auto* c = qb::Registry::instance().find<MyjobsController>();
        if (!c) return nullptr;
        (void)QTest::qWaitFor([&] { return nav.currentWidget() && nav.currentWidget()->objectName() == "SurveyMyJobsDetail"; }, 5000);
        Rig::idle(c);
        // The building list is filled from the backend, and the slots index into it, so the wait
        // after this jump is what makes at(0) in openFirstBuilding usable.
        c->controllerSurvey()->jumpTo(1);
        (void)QTest::qWaitFor([c] { return !c->siteSurvey().survey.buildingList.isEmpty(); }, 5000);
        return c;
    }
    // The first building's page.
    QString openFirstBuilding(MyjobsController* c) {
        // The list must not be empty here, since at() needs a valid index. A building without an
        // id becomes an empty string.
        const QString id = c->siteSurvey().survey.buildingList.at(0).id.value_or(QString());
        SurveyPictureMyJobs::openBuilding(c, id);
        (void)QTest::qWaitFor([c] { return c->siteSurvey().survey.buildingDetail().name.has_value(); }, 5000);
        return id;
    }

private slots:
    void initTestCase() {
        // Read once for the whole run. When it is empty no routes are installed and init skips
        // each test, so an ordinary test run writes no files.
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        resetApp();
        backend = new FakeBackend(this);
        installLoginDemo(*backend);
        installHomeDemo(*backend);
        installCrmSurveyDemo(*backend);
        installSurveyBuildingsDemo(*backend);
        installMyJobsDemo(*backend);
        // The demo replies are registered before the server starts, and the app is pointed at it
        // before the sign-in and the window, so the first request already finds its answer.
        QVERIFY(backend->start());
        pointAt(*backend);
        signIn(QLatin1String(sample::kJobSurveyorUserId));
        CacheManager().saveToken("demo-token-sales", "sales@demo.quorbit.test");
        window = new qb::MainWindow;
        // The navigator places pages and dialogs in this window's own containers, so it has to
        // know them before the window is set up and shown.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        if (!window) return;
        // Order matters: the app's state goes first, then the navigator lets go of the window's
        // containers, and only then is the window deleted, or the navigator would keep pointers to
        // dead widgets. The backend outlives the window that talks to it.
        resetApp();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
        delete backend;
        backend = nullptr;
    }

    void tab() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        shoot("tab");
        ContactPersonEngineerBox::showAdd(c->surveyHost(), c);
        shoot("contact_add");
        // Closes the contact dialog so that the next shot shows the building dialog alone.
        back();
        SurveyPictureView::showAddBuilding(c->surveyHost(), true);
        shoot("building_add");
    }
    void buildingPage() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        openFirstBuilding(c);
        shoot("building_page");
        // The page's route id has to be read while the page is on top, before the edit dialog
        // covers it. showRemove takes both ids because a confirmed removal closes the dialog and
        // the page.
        const int page = qb::Navigator::instance().currentRouteId();
        const int edit = SurveyBuildingPage::showEdit(c->surveyHost(), page);
        shoot("building_edit");
        SurveyBuildingPage::showRemove(c->surveyHost(), edit, page);
        shoot("building_remove_alert");
        // Three steps back for the three routes opened above: the alert, the edit dialog and the
        // building page. The second building is then opened from the tab.
        back();
        back();
        back();
        // Another user's building: no pencil.
        if (c->siteSurvey().survey.buildingList.size() > 1) {
            const QString other = c->siteSurvey().survey.buildingList.at(1).id.value_or(QString());
            // The wait that follows compares the id, not just the presence of a name as
            // openFirstBuilding does, because the first building's detail could still be there and
            // would satisfy that at once.
            SurveyPictureMyJobs::openBuilding(c, other);
            (void)QTest::qWaitFor([c, other] { return c->siteSurvey().survey.buildingDetail().id == std::optional<QString>(other); }, 5000);
            shoot("building_page_other_user");
        }
    }
    void categoryPages_data() {
        QTest::addColumn<QString>("category");
        QTest::newRow("outside") << "Outside";
        QTest::newRow("inside") << "Inside";
        QTest::newRow("electrical") << "Electrical";
    }
    void categoryPages() {
        QFETCH(QString, category);
        MyjobsController* c = openTab();
        QVERIFY(c);
        openFirstBuilding(c);
        // Set before the page is built, because the page takes its cards and title from this value
        // in its constructor.
        c->siteSurvey().survey.nameCategorySurvey.set(c->siteSurvey().survey.ticket(), category);
        qb::Navigator::instance().pushPage([c] { return new SurveyPictureDetailImageViewMyJobs(c); });
        // The row's tag names the picture, so the "outside" row gives
        // myjobs_survey_category_outside.png.
        shoot("category_" + QString::fromLatin1(QTest::currentDataTag()));
        // The card dialogs are photographed in this row alone, so the later rows do not overwrite
        // the same two files.
        if (category == u"Outside") {
            auto* page = qobject_cast<SurveyPictureDetailImageViewMyJobs*>(qb::Navigator::instance().currentWidget());
            QVERIFY(page);
            // value(0) gives null on an empty list where at(0) would assert, so a page without
            // cards fails at the next check.
            CardSubCategory* first = page->checklist()->cards().value(0);
            QVERIFY(first);
            first->openEditContent();
            shoot("card_edit_content");
            back();
            first->openUpload();
            shoot("card_upload");
        }
    }
    void calculationPage() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        // At most two rounds: the first building gives the filled and the edit shots, the second
        // the empty one. With a single building the loop ends after the first round.
        for (int b = 0; b < 2 && b < c->siteSurvey().survey.buildingList.size(); ++b) {
            const QString id = c->siteSurvey().survey.buildingList.at(b).id.value_or(QString());
            SurveyPictureMyJobs::openBuilding(c, id);
            (void)QTest::qWaitFor([c, id] { return c->siteSurvey().survey.buildingDetail().id == std::optional<QString>(id); }, 5000);
            // The factory may run after this statement has returned, so it holds a guarded pointer
            // and gives no page if the controller is gone by then.
            QPointer<MyjobsController> guard(c);
            surveybuilding::openCalculation(c->surveyHost(), [guard](const QString&) -> QWidget* {
                return guard ? new SurveyCalculationViewMyJobs(guard) : nullptr;
            });
            (void)QTest::qWaitFor([] {
                auto* w = qb::Navigator::instance().currentWidget();
                return w && w->objectName() == "SurveyCalculationViewMyJobs";
            }, 5000);
            shoot(b == 0 ? "calculation" : "calculation_empty");
            if (b == 0) {
                c->isEditCalculation() = true;
                shoot("calculation_edit");
                // The flag belongs to the controller, not to the page, so left on it could put the
                // next building's calculation into edit mode.
                c->isEditCalculation() = false;
            }
            // One step for the calculation page and one for the building page, so the next round
            // starts on the tab again.
            back();
            back();
        }
    }
    void othersPage() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        openFirstBuilding(c);
        c->siteSurvey().survey.nameCategorySurvey.set(c->siteSurvey().survey.ticket(), "Others");
        (void)QTest::qWaitFor([c] { return !c->siteSurvey().survey.otherBuildingSurvey.isEmpty(); }, 5000);
        qb::Navigator::instance().pushPage([c] { return new SurveyPictureOtherImageViewMyJobs(c, "My Jobs Survey"); });
        shoot("others");
        SurveyOthersPage::showAddSubject(c->surveyHost(), SurveyOthersPage::Variant::Editable);
        shoot("others_add");
        // Leaves the dialog, then the page, since the empty state is shown by a newly built page.
        back();
        back();
        // Emptying the list in the state is enough for the empty picture; the backend's data stays
        // as it is.
        c->siteSurvey().survey.otherBuildingSurvey.clear(c->siteSurvey().survey.ticket());
        qb::Navigator::instance().pushPage([c] { return new SurveyPictureOtherImageViewMyJobs(c, "My Jobs Survey"); });
        shoot("others_empty");
    }
};

QB_TEST(MyJobsSurveyPagesScreenshots)
#include "survey_pages_screenshots_test.moc"
