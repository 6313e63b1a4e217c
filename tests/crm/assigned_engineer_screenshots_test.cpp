// Writes PNGs of the proposal page's "Assigned Engineer" tab (an administrator with nobody, a lead
// engineer only and both assigned; a sales and a "Sales Veltaro" user) and of both choice dialogs
// with choices, over the demo back end, when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/proposal/engineer_assign_dialog.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_proposal_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QDir>

using namespace crmfixture;

// Each slot puts a role and a lead id on one shared controller, pushes a fresh proposal page and
// saves the window as a PNG. initTestCase() builds the back end, window and controller once, so
// page() sets role, stage and id anew each time and cleanup() pops back to the starting depth.
// Without the directory variable nothing is built, and init() skips every slot.
class AssignedEngineerScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    QPointer<CrmController> c;
    int baseDepth = 0;

    void grab(const QString& name) {
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        QTest::qWait(500);  // the avatars and the snackbars settle before grabbing
        // The name becomes part of the file name: "admin_both" gives engineer_admin_both.png.
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("engineer_" + name + ".png")));
    }
    void page(const QString& name, const QString& role, const QString& id) {
        c->shared().userRole = role;
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Proposal"));
        c->shared().leadId.set(c->shared().ticket(), id);
        // The tab position lives in the controller and outlasts a popped page, so it is put back
        // to the first tab before the next page is built.
        c->controllerProposal()->jumpTo(0);
        CrmController& h = *c;
        qb::Navigator::instance().pushPage([&h] { return new LeadProposalDetail(h, QStringLiteral("Proposal")); });
        grab(name);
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
        installReportTabsDemo(*backend);
        QVERIFY(startDemo(*backend));
        QVERIFY(shots.open());
        c = shots.crm;
        // Taken after the window is open, so that cleanup() leaves the pages it opened with in
        // place.
        baseDepth = qb::Navigator::instance().depth();
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanup() {
        auto& nav = qb::Navigator::instance();
        // In a skipped run baseDepth is still 0, hence the dir check first. A pop() that returns
        // false ends the loop, so a page that will not go cannot hang the run.
        while (!dir.isEmpty() && nav.depth() > baseDepth && nav.pop()) {
        }
    }
    void cleanupTestCase() { shots.close(); }

    void administratorNobody() { page("admin_nobody", "Administrator", "1007"); }
    void administratorLeadOnly() { page("admin_lead_only", "Administrator", "1003"); }
    void administratorBoth() { page("admin_both", "Administrator", "9001"); }
    void salesUser() { page("sales_nobody", "Sales", "1007"); }
    void salesVeltaroUser() { page("sales_veltaro_nobody", "Sales Veltaro", "1007"); }
    void leadDialog() {
        page("admin_both_lead_dialog_page", "Administrator", "9001");
        QVERIFY(EngineerAssignDialog::openLead(c));
        // openLead() returns before the users have arrived; a grab at once could show a dialog
        // without choices.
        QTRY_VERIFY(!c->proposal().engineerContacts.isEmpty());
        grab("lead_dialog");
    }
    void engineerDialog() {
        page("admin_both_engineer_dialog_page", "Administrator", "9001");
        auto opened = EngineerAssignDialog::openEngineer(c);
        // openEngineer() opens its dialog only after the users are loaded, so the dialog is waited
        // for here instead of being checked at once.
        QTRY_VERIFY(qb::Navigator::instance().currentWidget()->findChild<EngineerAssignDialog*>());
        grab("engineer_dialog");
    }
};

QB_TEST(AssignedEngineerScreenshots)
#include "assigned_engineer_screenshots_test.moc"
