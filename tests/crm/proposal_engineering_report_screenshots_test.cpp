// Writes PNGs of the proposal page's "Engineering Report" tab for the demo's lead "1977" (the
// installation job's report) and for a lead without a report, when QUORBIT_SCREENSHOT_DIR is set
// (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "crm_samples.h"
#include "demo_data.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QDir>

using namespace crmfixture;

// Saves pictures of the proposal page with a report, with its history open, and without a report.
// One signed-in window and one fake backend serve both cases; init() skips them when no output
// folder is named. openLead() writes the record's kind, stage and id into the shared state before
// it pushes the page, and shoot() then waits and grabs whatever the window shows. Each case takes
// away the pages it pushed.
class ProposalEngineeringReportScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    QPointer<CrmController> c;

    void shoot(const QString& name) {
        // A fixed wait, since nothing here signals that the page's replies and pictures have been
        // drawn.
        QTest::qWait(900);
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("proposal_report_" + name + ".png")));
    }
    void openLead(const QString& id) {
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Proposal"));
        c->shared().leadId.set(c->shared().ticket(), id);
        // The tab is chosen before the page is pushed, so the page is built with the report tab
        // already current.
        c->controllerProposal()->jumpTo(1);
        qb::Navigator::instance().pushPage([h = c.data()] { return new LeadProposalDetail(*h, QStringLiteral("Proposal")); });
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        installDemoData(*backend);
        // The server has to be running before pointAt() directs the app to it.
        QVERIFY(backend->start());
        pointAt(*backend);
        signIn(QStringLiteral("Administrator"), QStringLiteral("1"));
        CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
        QVERIFY(shots.open());
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void filled() {
        openLead(QStringLiteral("1977"));
        shoot("filled");
        auto* view = qb::Navigator::instance().currentWidget()->findChild<ProposedInstallationReportView*>();
        QVERIFY(view);
        // The history opens on top of the page, so the next grab shows both layers as the user
        // would see them.
        view->openHistory();
        shoot("history");
        // Takes away the history first, as it was pushed last; back() then leaves the page itself.
        qb::Navigator::instance().pop();
        qb::Navigator::instance().back();
    }
    void empty() {
        // Turns a sample lead into "1978" with no pictures and an empty document list. Both
        // answers are registered before openLead(), so the loads of the new page already find
        // them.
        qb::Json record = crm_samples::leadDetail(1);
        record["id"] = "1978";
        record["status_sub"] = "Proposal";
        record["images"] = qb::Json::array();
        backend->onJson("GET", "/api/v1/lead/proposal/1978/show", crm_samples::envelope(true, "Success", record));
        backend->onJson("GET", "/api/v1/lead/docs/1978/index", crm_samples::envelope(true, "Success", qb::Json::array()));
        openLead(QStringLiteral("1978"));
        shoot("empty");
        qb::Navigator::instance().back();
    }
};

QB_TEST(ProposalEngineeringReportScreenshots)
#include "proposal_engineering_report_screenshots_test.moc"
