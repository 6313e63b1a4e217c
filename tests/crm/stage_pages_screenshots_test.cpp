// Writes PNGs of the proposal, commission, flexilease and print pages for a lead, a bid and a
// project of the demo back end when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/commission_report.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "stage_panel_samples.h"
#include "test_registry.h"

#include <QDir>

using namespace crmfixture;

// Everything hangs on dir. If the variable is unset, initTestCase() returns before it creates
// anything, and init() skips each test before it can touch the null window or controller.
// Otherwise a test loads one record and then pushes, grabs and pops its pages one at a time.
class StagePagesScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    qb::MainWindow* window = nullptr;
    QString dir;
    QPointer<CrmController> c;

    void shoot(const QString& name, std::function<QWidget*()> page) {
        qb::Navigator::instance().pushPage(std::move(page));
        // An alert from loading or from the page before would cover part of the picture, so it has
        // to be gone first.
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(600);  // let the sliders, chart and cards settle before grabbing
        // For kind "lead" the print page is saved as stage_lead_print_report.png. The kind keeps
        // the pictures of the three records from overwriting one another.
        QVERIFY(window->grab().save(QDir(dir).filePath("stage_" + name + ".png")));
        qb::Navigator::instance().back();
    }
    void open(const QString& id) { QVERIFY(openStageSample(c, id)); }
    void everyPage(const QString& kind, const QString& title) {
        CrmController& h = *c;
        // The title is captured by value, as the navigator calls the builder itself.
        shoot(kind + "_proposal_report", [&h, title] { return new ProposalReport(h, title); });
        shoot(kind + "_proposal_page", [&h, title] { return new LeadProposalDetail(h, title); });
        shoot(kind + "_commission_report", [&h, title] { return new CommissionReport(h, title); });
        shoot(kind + "_commission_page", [&h] { return new CommissionSurveyorReport(h); });
        shoot(kind + "_flexilease_offer", [&h, title] { return new FlexileaseOffer(h, title); });
        shoot(kind + "_print_report", [&h] { return new PrintReport(h); });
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
        QVERIFY(shots.open());
        window = shots.window;
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    // Qt Test calls this after skipped tests as well, so close() also runs when open() was not
    // called.
    void cleanupTestCase() { shots.close(); }

    void lead() {
        open("9001");
        everyPage("lead", "Lead Proposal");
    }
    void bid() {
        open("9003");
        // The fourth proposal tab: the flexilease twin of a bid in "Offer".
        c->controllerProposal()->jumpTo(3);
        everyPage("bid", "Bid Offer");
        // The chosen tab belongs to the controller and not to the page, so it is put back to the
        // first before the revision report is shot.
        c->controllerProposal()->jumpTo(0);
        open("9004");
        shoot("bid_revision_proposal_report", [this] { return new ProposalReport(*c, "Proposal Revision"); });
    }
    void project() {
        open("9005");
        everyPage("project", "Project");
    }
};

QB_TEST(StagePagesScreenshots)
#include "stage_pages_screenshots_test.moc"
