// Writes PNGs of the survey report's three tabs for a lead, a bid and a project of the demo back
// end, and of the survey result tab of a lead still in "Survey", when QUORBIT_SCREENSHOT_DIR is set
// (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "stage_panel_samples.h"
#include "test_registry.h"

#include <QDir>

using namespace crmfixture;

class SurveyReportScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    qb::MainWindow* window = nullptr;
    QString dir;
    QPointer<CrmController> c;

    void open(const QString& id) { QVERIFY(openStageSample(c, id)); }
    void everyTab(const QString& kind, const QString& title) {
        CrmController& h = *c;
        const char* names[] = {"assigned_survey", "survey_result", "grid_connection"};
        for (int tab = 0; tab < 3; ++tab) {
            c->controllerSurvey()->jumpTo(tab);
            qb::Navigator::instance().pushPage([&h, title] { return new SurveyReportDetail(h, title); });
            QTRY_VERIFY(!AlertVeltaro::instance().current());
            QTest::qWait(800);  // let the reloads answer and the pictures arrive
            if (tab == 2)
                if (auto* header = window->findChild<QWidget*>("gridConnectionHeader")) {
                    QTest::mouseClick(header, Qt::LeftButton);
                    QTest::qWait(400);
                }
            QVERIFY(window->grab().save(QDir(dir).filePath("survey_report_" + kind + "_" + names[tab] + ".png")));
            qb::Navigator::instance().back();
        }
        c->controllerSurvey()->jumpTo(0);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        installStagePanelsDemo(*backend);
        QVERIFY(startDemo(*backend));
        // After the bid and project demo, as the demo program has it.
        installCrmSurveyDemo(*backend);
        installSurveyReportDemo(*backend);
        QVERIFY(shots.open());
        window = shots.window;
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void lead() {
        open("9001");
        everyTab("lead", "Lead Proposal");
    }
    void bid() {
        open("9004");
        everyTab("bid", "Proposal Revision");
    }
    void project() {
        open("9005");
        everyTab("project", "Project");
    }
    // A building's page of the report with its five category cards.
    void buildingPage() {
        open("9001");
        CrmController& h = *c;
        qb::Navigator::instance().pushPage([&h] { return new SurveyPictureDetailReportView(h, "Lead Proposal"); });
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("survey_report_building_page.png")));
        qb::Navigator::instance().back();
    }
    // The same report over a lead the CRM still holds in "Survey": its add and edit controls.
    void leadInSurvey() {
        open("9002");
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        c->shared().leadId.set(c->shared().ticket(), "9002");
        c->controllerSurvey()->jumpTo(1);
        CrmController& h = *c;
        qb::Navigator::instance().pushPage([&h] { return new SurveyReportDetail(h, "Lead Survey"); });
        QTest::qWait(800);
        QVERIFY(window->grab().save(QDir(dir).filePath("survey_report_lead_in_survey_result.png")));
        qb::Navigator::instance().back();
        c->controllerSurvey()->jumpTo(0);
    }
};

QB_TEST(SurveyReportScreenshots)
#include "survey_report_screenshots_test.moc"
