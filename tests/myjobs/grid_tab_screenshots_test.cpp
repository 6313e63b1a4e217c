// Writes PNGs of a survey job's "Grid Connection" tab against the demo's connections when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "await_task.h"
#include "demo_data.h"
#include "myjobs_fixture.h"

#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_dialogs.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/myjobs/controllers/myjobs_grid_state.h"
#include "test_registry.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

using namespace myjobsfixture;

// Drives the real pages in a main window against the demo's replies and saves what the window
// shows, one picture per state. Each test opens the job anew through openTab(), brings a panel,
// page or dialog up, then calls shoot(). Window and rig live for one test: init() builds them and
// cleanup() takes them down, while the target folder is read once and decides whether anything
// runs.
class MyJobsGridScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    qb::MainWindow* window = nullptr;
    QString dir;

    // The wait gives animations and late replies time to settle before the grab. A failed save
    // marks the test as failed but returns just from here, so the caller goes on to its next
    // picture.
    void shoot(const QString& name) {
        QTest::qWait(600);
        QVERIFY(window->grab().save(QDir(dir).filePath("myjobs_grid_" + name + ".png")));
    }
    // Job 2046 (approved, in "Survey") on its "Grid Connection" tab.
    MyjobsController* openTab() {
        // The replies must be in place before the job is opened, as opening it already sends
        // requests.
        installCrmSurveyDemo(*rig.backend);
        if (!rig.open({{"isNotif", "Survey Jobs"}, {"leadId", "2046"}})) return nullptr;
        auto& nav = qb::Navigator::instance();
        if (!QTest::qWaitFor([&] { return nav.currentWidget()->objectName() == "SurveyMyJobsDetail"; }, 5000))
            return nullptr;
        auto* c = qb::Registry::instance().find<MyjobsController>();
        c->controllerSurvey()->jumpTo(2);
        // Three cards are needed because list() indexes 0 to 2 without checking the size again.
        if (!QTest::qWaitFor([&] { return nav.currentWidget()->findChildren<GridConnectionCard*>().size() >= 3; }, 5000))
            return nullptr;
        return c;
    }
    // Needs a filled list, which openTab() has waited for; at(0) on an empty one would assert.
    QString firstConnection(MyjobsController* c) {
        return c->gridJob().grid.gridLeadList().at(0).id.value_or(QString());
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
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
        // A null window means init() stopped before building it, so there is nothing to detach or
        // delete.
        if (!window) return;
        rig.stop();
        // The navigator is a singleton that outlives the window, so it lets go of the pages and
        // overlay before they are deleted.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    // The panels open: the surveyor's own (with and without picture) and another user's.
    void list() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        auto cards = qb::Navigator::instance().currentWidget()->findChildren<GridConnectionCard*>();
        cards[0]->setExpanded(true);
        cards[2]->setExpanded(true);
        shoot("list_creator_and_other");
        cards[0]->setExpanded(false);
        cards[1]->setExpanded(true);
        shoot("list_without_picture");
        cards[1]->setExpanded(false);
        shoot("list_other_user");
    }
    void uploadDialog() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        // Index 1 is the surveyor's connection without a picture, the same one list() expands as
        // its second card.
        GridConnectionDialogs::showUpload(c, c->gridJob().grid.gridLeadList().at(1).id.value_or(QString()), QString());
        shoot("upload_dialog");
    }
    void specification() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        QVERIFY(awaitTask(c->openTechnicalSpesification(firstConnection(c))));
        shoot("specification");
    }
    void yearly() {
        MyjobsController* c = openTab();
        QVERIFY(c);
        QVERIFY(awaitTask(c->openYearEnjoyInfo(firstConnection(c))));
        shoot("yearly");
        // Down to the summary.
        for (auto* area : qb::Navigator::instance().currentWidget()->findChildren<QScrollArea*>())
            if (area->isVisible()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        shoot("yearly_summary");
        YearEnjoyDialogs::showAddBill(c);
        shoot("bill_form");
        // Opened while the bill form is still up, as the picker belongs to that form.
        YearEnjoyDialogs::showMonthPicker(c);
        shoot("bill_date_dialog");
    }
};

QB_TEST(MyJobsGridScreenshots)
#include "grid_tab_screenshots_test.moc"
