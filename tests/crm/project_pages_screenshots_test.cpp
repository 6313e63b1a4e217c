// Writes PNGs of the CRM project page (each stage tab), of a project without address and of the
// project report when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb);
// skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "infrastructure/component/molekul/crm/view/project/project_detail.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace crmfixture;

// Drives a real main window through the project page and saves what it draws. The fake backend,
// the routes and the window are built once and shared by the cases, and init() skips a case when
// no output folder is named, so the unset pointers are not used there. A case opens a sample
// record and sets the tab, then shoot() pushes a new page, grabs the window and goes back, which
// leaves the navigator ready for the next picture.
class ProjectPagesScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    qb::MainWindow* window = nullptr;
    QString dir;
    // Becomes null once the controller is destroyed, so page factories can hold a copy without
    // keeping it alive.
    QPointer<CrmController> c;

    void shoot(const QString& name) {
        QPointer<CrmController> guard = c;
        qb::Navigator::instance().pushPage([guard] { return new ProjectDetail(guard); });
        // An alert still on screen would be drawn into the picture, so the grab waits until none
        // is current.
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(400);  // let the tiles' pictures settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("project_" + name + ".png")));
        qb::Navigator::instance().back();
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Returning here leaves the window and controller unset; init() then skips the cases.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        installStagePanelsDemo(*backend);
        QVERIFY(startDemo(*backend));
        QVERIFY(shots.open());
        window = shots.window;
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void eachTab() {
        QVERIFY(openStageSample(c, "9005"));
        // Tabs 0 to 3 give project_page_tab0.png to project_page_tab3.png.
        for (int t = 0; t < 4; ++t) {
            c->controllerProject()->jumpTo(t);
            shoot(QStringLiteral("page_tab%1").arg(t));
        }
        c->controllerProject()->jumpTo(0);
    }
    // The upload dialog of the logistic tab's first section with two picked files, then the
    // alert its "Cancel" shows.
    void uploadDialogAndAlert() {
        QVERIFY(openStageSample(c, "9005"));
        c->controllerProject()->jumpTo(1);
        QPointer<CrmController> guard = c;
        auto& nav = qb::Navigator::instance();
        nav.pushPage([guard] { return new ProjectDetail(guard); });
        QTest::qWait(200);
        ProjectImage* panel = nav.currentWidget()->findChild<ProjectImage*>();
        QVERIFY(panel);
        QVERIFY(panel->openUpload());
        // The folder and its files are removed when this goes out of scope, so it has to outlive
        // both grabs.
        QTemporaryDir files;
        QStringList picked;
        for (const char* name : {"kirim-1.jpg", "kirim-2.mp4", "surat-jalan.pdf"}) {
            QFile f(files.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Five bytes are no real picture, video or PDF; the dialog gets the names and
            // extensions but nothing it could decode.
            f.write("bytes");
            picked << f.fileName();
        }
        // Sets the picked paths directly in the state, so no file chooser has to open.
        c->projects().imageFileMulti.assign(picked);
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("project_upload_dialog.png")));
        nav.currentWidget()->findChild<QAbstractButton*>("uploadCancel")->click();
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("project_upload_alert.png")));
        for (auto* b : nav.currentWidget()->findChildren<QAbstractButton*>())
            if (b->text() == u"Cancel Anyway") {
                b->click();
                // The click may take the alert's buttons away, so the walk over the list ends
                // here.
                break;
            }
        // The tab controller outlives the page, so it is put back on the first tab for later
        // cases.
        c->controllerProject()->jumpTo(0);
        nav.back();
    }
    void withoutAddressOrDate() {
        QVERIFY(openStageSample(c, "9006"));
        shoot("page_no_address");
        QVERIFY(openStageSample(c, "9007"));
        shoot("page_no_date_no_chat");
    }
};

QB_TEST(ProjectPagesScreenshots)
#include "project_pages_screenshots_test.moc"
