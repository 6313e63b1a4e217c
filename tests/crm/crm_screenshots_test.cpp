// Writes PNGs of the CRM screen when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/lead_card.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "platform/main_window.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>

using namespace crmfixture;

// Each slot brings the CRM screen into one state through open(), grabs it with shoot(), and then
// undoes changes to controller state or closes a dialog where it made them. One window and one
// backend serve the whole run.
class CrmScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    qb::MainWindow* window = nullptr;
    QString dir;

    // QVERIFY returns from this helper only, so after a failed save the calling slot still runs on
    // to its own cleanup lines. "sales" would become crm_sales.png in dir.
    void shoot(const QString& name) {
        QTest::qWait(600);  // let shimmers, pictures and dialogs settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("crm_" + name + ".png")));
    }
    CrmController* open(const QString& role, int total = 160) {
        // Registered before navigating, so the first list request already gets this total; 0 gives
        // the empty state. A missing page parameter reads as 0 and is raised to page 1.
        backend->onHandler("GET", kLeadIndex, [this, total](const RecordedRequest& r) {
            return ScriptedReply::json(page(*backend, qMax(1, r.queryValue("page").toInt()), total));
        });
        signIn(role);
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        auto* c = qb::Registry::instance().find<CrmController>();
        // The wait ends as soon as the list has loaded. Its result is dropped, so running out the
        // 5 seconds does not itself fail the test.
        if (c) (void)QTest::qWaitFor([c] { return !c->leads().isLoadingLead(); }, 5000);
        return c;
    }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // Finds the button by object name anywhere below root; when root or the button is missing,
    // nothing happens.
    static void press(QWidget* root, const char* name) {
        if (auto* b = root ? root->findChild<QAbstractButton*>(name) : nullptr) b->click();
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Without a directory, window and backend stay null: init() then skips each slot, and
        // cleanupTestCase() returns at once.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        pointAt(*backend);
        serveLeads(*backend);
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        if (!window) return;
        resetApp();
        // The navigator is a singleton that outlives the window, so it is detached before its page
        // and overlay widgets are destroyed.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }

    void administratorWithSelection() {
        CrmController* c = open("Administrator");
        auto cards = top()->findChild<LeadsView*>()->cards();
        cards[1]->checkBox()->click();
        cards[3]->checkBox()->click();
        shoot("leads_administrator_selection");
        c->leads().selectedIds.clear();
    }
    void salesUser() {
        open("Sales");
        shoot("leads_sales");
    }
    void loading() {
        CrmController* c = open("Administrator");
        // Set by hand after open() has seen loading finish, so the loading look holds still for
        // the grab.
        c->leads().isLoadingLead = true;
        shoot("leads_loading");
        c->leads().isLoadingLead = false;
    }
    void emptyState() {
        open("Administrator", 0);
        shoot("leads_empty");
    }
    void sortSheetAndChip() {
        open("Administrator");
        press(top(), "leadsSort");
        press(top(), "sortDescending");
        press(top(), "sortDateCreated");
        shoot("sort_sheet");
        press(top(), "dialogFilledButton");
        // Added to the 600 ms inside shoot(), this gives the sheet 900 ms to close before the chip
        // is grabbed.
        QTest::qWait(300);
        shoot("sort_chip");
    }
    void deleteDialog() {
        open("Administrator");
        top()->findChild<LeadsView*>()->cards()[0]->checkBox()->click();
        press(top(), "leadsDeleteLead");
        shoot("delete_dialog");
        // Closes the dialog so that it does not stay open into the next slot.
        press(top(), "dialogOutlinedButton");
    }
    // The row tag also names the picture: "bids" is saved as crm_standin_bids.png.
    void standIns_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("form");
        QTest::newRow("lead_form") << 0 << 1;
        QTest::newRow("bids") << 1 << 0;
        QTest::newRow("projects") << 2 << 0;
        QTest::newRow("record_loading") << 0 << 0;
    }
    void standIns() {
        QFETCH(int, menu);
        QFETCH(int, form);
        CrmController* c = open("Administrator");
        c->menu().menuIndex = menu;
        c->menu().formMode = form;
        // This row has menu 0 and form 0, so only the loading flag sets it apart.
        const bool veil = QString(QTest::currentDataTag()) == "record_loading";
        if (veil) c->shared().isLoadingDetail = true;
        shoot(QString("standin_") + QTest::currentDataTag());
        if (veil) c->shared().isLoadingDetail = false;
    }
};

QB_TEST(CrmScreenshots)
#include "crm_screenshots_test.moc"
