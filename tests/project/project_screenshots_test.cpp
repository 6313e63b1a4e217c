// Writes PNGs of the project screen (rows for an administrator and a sales user, placeholders,
// empty state), the report dialog and the survey and proposal reports opened from it, over the
// demo back end, when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb);
// skipped otherwise.
#include "demo_data.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/project/project_view.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "infrastructure/component/organism/project/organism_project.h"
#include "platform/main_window.h"
#include "project_fixture.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QDir>
#include <QLineEdit>

// Walks the project screen as a user would and saves a picture of the main window at each stop.
// The output directory is read once, and an empty one skips the tests in init. Otherwise init
// starts the rig, installs the demo replies and attaches the navigator to a real window, which the
// tests then fill through openAs and openDialog. Cleanup takes this down in a fixed order, since
// the navigator points into the window.
class ProjectScreenshots : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;
    qb::MainWindow* window = nullptr;
    QString dir;

    // Waits until no alert is up, so none covers the picture, then lets the event loop run for 400
    // ms before saving. The name "list_admin" ends up as "project_list_admin.png".
    void grab(const QString& name) {
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(400);
        QVERIFY(window->grab().save(QDir(dir).filePath("project_" + name + ".png")));
    }
    // Signs in before navigating, so the screen and its controller are created under the new role.
    // Going to "/home" first drops a project screen left from an earlier call, and with it that
    // call's controller. Returns null if no controller is registered.
    ProjectController* openAs(const QString& role, const QString& slug, const QString& id) {
        projectfixture::signInAs(role, id);
        CacheManager().saveToken("demo-token-" + slug, slug + "@demo.quorbit.test");
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/project");
        auto* c = qb::Registry::instance().find<ProjectController>();
        if (c) projectfixture::ProjectRig::idle(c);
        return c;
    }
    // Finds the list only while the project screen itself is on top; with a dialog or a report
    // page above it the result is null.
    static PagedListFrame* frame() {
        auto* s = qobject_cast<ProjectScreen*>(qb::Navigator::instance().currentWidget());
        return s && s->body() ? s->body()->view()->frame() : nullptr;
    }
    // The first card's report dialog.
    bool openDialog() {
        auto& nav = qb::Navigator::instance();
        QWidget* card = frame()->cards().value(0);
        if (!card) return false;
        // Clicks near the top edge, halfway across the card. The result is false if there is no
        // card or no dialog within 5 seconds.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
        return QTest::qWaitFor([&] { return nav.isDialog(nav.currentRouteId()); }, 5000);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QVERIFY(rig.start(this));
        installDemoData(*rig.backend);
        window = new qb::MainWindow;
        // Pages and dialogs opened from now on are placed in this window, which is the one being
        // saved.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(window->size()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        if (dir.isEmpty()) return;
        rig.stop();
        // Detached before the window is deleted, so the navigator is not left with pointers to
        // destroyed widgets.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    void lists() {
        ProjectController* c = openAs("Administrator", "administrator", "1");
        QVERIFY(c);
        grab("list_admin");
        // With the reply held, the new search stays unanswered and the placeholders remain on
        // screen long enough to be saved.
        rig.backend->hold("GET", "/api/v1/project/approved/index");
        frame()->search()->searchButton()->click();
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("project_list_loading.png")));
        // Holding ends before the release, so the searches that follow are answered at once.
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QVERIFY(projectfixture::ProjectRig::idle(c));
        // A search that finds nothing.
        QTest::keyClicks(frame()->search()->editor(), "zzz-none");
        frame()->search()->searchButton()->click();
        QVERIFY(projectfixture::ProjectRig::idle(c));
        grab("list_empty");
        // The controller of the administrator's screen is gone after this call, so the pointer has
        // to be replaced.
        c = openAs("Sales", "sales", "3");
        QVERIFY(c);
        grab("list_sales");
    }

    void dialogAndReports() {
        ProjectController* c = openAs("Administrator", "administrator", "1");
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        QVERIFY(openDialog());
        grab("report_dialog");
        for (const char* tile : {"Survey Report", "Proposal Report", "Project Report"}) {
            // The first tile uses the dialog opened above. Each later round starts on the project
            // screen, where the last pop led, and has to open it again.
            if (!nav.isDialog(nav.currentRouteId())) QVERIFY(openDialog());
            QVERIFY(projectfixture::tapProjectTile(QString::fromLatin1(tile)));
            // Both conditions count: the dialog must be closed and a page other than the project
            // screen must be on top, or the picture would show the wrong one.
            QTRY_VERIFY(!nav.isDialog(nav.currentRouteId()) && !qobject_cast<ProjectScreen*>(nav.currentWidget()));
            projectfixture::ProjectRig::idle(c);
            grab(QString::fromLatin1(tile).toLower().replace(' ', '_'));
            nav.pop();
            QTRY_VERIFY(qobject_cast<ProjectScreen*>(nav.currentWidget()));
        }
    }
};

QB_TEST(ProjectScreenshots)
#include "project_screenshots_test.moc"
