// Writes PNGs of the proposal page's product tab (an indirect lead and bid, a direct lead, a lead
// without products), the report twin on a project and both quotation dialogs, over the demo
// back end, when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb);
// skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/quotation_dialogs.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "product_overview_samples.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QDir>

using namespace crmfixture;
namespace pos = product_overview_samples;

// Setup runs once: initTestCase() starts the demo back end, opens one window and keeps its
// controller in `c`. Each test then points that shared state at another record, pushes a page and
// saves the window, so cleanup() has to take the pages off again before the next test.
class ProductOverviewScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    QPointer<CrmController> c;
    int baseDepth = 0;

    // A failed check in here returns only from grab(), so the calling test goes on, though it is
    // still recorded as failed. With `name` "direct_lead" the picture is product_direct_lead.png
    // in `dir`.
    void grab(const QString& name) {
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        QTest::qWait(400);  // let the toggle and the snackbars settle before grabbing
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("product_" + name + ".png")));
    }
    // The page is built from the controller and a fixed string alone, so kind, stage, id and tab
    // have to be in the controller before it is pushed. "Bid" and "Project" keep their id in their
    // own state; any other kind is treated as a lead.
    void page(const QString& name, const QString& kind, const QString& stage, const QString& id, bool report = false) {
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        c->shared().statusSub.set(c->shared().ticket(), stage);
        if (kind == u"Bid") c->bids().bidId.set(c->bids().ticket(), id);
        else if (kind == u"Project") c->projects().projectId.set(c->projects().ticket(), id);
        else c->shared().leadId.set(c->shared().ticket(), id);
        // A project's detail is fetched and awaited before the push; for a lead or bid the wait is
        // the one in grab().
        if (kind == u"Project") QVERIFY(finish(c->fetchProjectDetail(id)));
        c->controllerProposal()->jumpTo(2);
        CrmController& h = *c;
        if (report) qb::Navigator::instance().pushPage([&h] { return new ProposalReport(h, QStringLiteral("Project")); });
        else qb::Navigator::instance().pushPage([&h] { return new LeadProposalDetail(h, QStringLiteral("Proposal")); });
        grab(name);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Leaves `backend`, `c` and the window unset, which holds only because init() then skips
        // each test.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        installStagePanelsDemo(*backend);
        installProductOverviewDemo(*backend);
        QVERIFY(startDemo(*backend));
        QVERIFY(shots.open());
        c = shots.crm;
        c->shared().userRole = QStringLiteral("Administrator");
        baseDepth = qb::Navigator::instance().depth();
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanup() {
        auto& nav = qb::Navigator::instance();
        // Takes off the pages and dialogs a test left behind, and ends when a pop is refused so
        // that it cannot spin. With `dir` empty nothing was pushed, and that check comes first.
        while (!dir.isEmpty() && nav.depth() > baseDepth && nav.pop()) {
        }
    }
    void cleanupTestCase() { shots.close(); }

    void indirectLead() { page("indirect_lead", "Lead", "Proposal", pos::kIndirectLead); }
    void indirectBid() { page("indirect_bid", "Bid", "Proposal Revision", pos::kRevisionBid); }
    void directLead() { page("direct_lead", "Lead", "Proposal", pos::kDirectLead); }
    void emptyLead() {
        // The indirect lead's record, its lines removed.
        qb::Json r = pos::indirectLead(backend->baseUrl() + "files/");
        // An id of its own puts the edited record on a separate route, so the indirect lead keeps
        // its lines whatever the order of the tests.
        r["id"] = "9109";
        r["costs"] = qb::Json::array();
        backend->onJson("GET", "/api/v1/lead/proposal/9109/show", sample::ok(r));
        page("empty_lead", "Lead", "Proposal", QStringLiteral("9109"));
    }
    void projectTwin() { page("project_twin", "Project", "Project", pos::kProject, true); }
    void quotationDialog() {
        page("direct_lead_again", "Lead", "Proposal", pos::kDirectLead);
        QuotationDialogs::showQuotations(c);
        grab("quotation_dialog");
    }
    void uploadDialog() {
        page("direct_lead_upload", "Lead", "Proposal", pos::kDirectLead);
        QuotationDialogs::showUpload(c);
        grab("upload_dialog");
    }
};

QB_TEST(ProductOverviewScreenshots)
#include "product_overview_screenshots_test.moc"
