// Writes PNGs of the commission shares, the minimum deposit, the offer tab and the five stage
// dialogs over the demo back end when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/commission_report.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_submit_area.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_view.h"
#include "infrastructure/component/molekul/crm/view/commission/setting_flexilease_setting_view.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_body.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/proposal_stage_actions.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QDir>
#include <QLineEdit>

using namespace crmfixture;

// Each scenario puts one lead or bid and its stage into the controller's state, loads its records,
// pushes the page for that stage and saves what the window shows. Dialogs open on top of that page
// through the same press functions the buttons stand for, and are popped by the route number the
// press returned. Window, back end and controller are built once in initTestCase and shared by all
// slots, so a value set in one slot is not reset here before the next; every slot pops its own
// page to leave the navigator as it found it.
class CommissionStageScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    QPointer<CrmController> c;

    // The name becomes part of the file name: "shares" is saved as commission_shares.png. A failed
    // check returns only from this helper, so the calling slot runs on to its next step.
    void grab(const QString& name) {
        // An alert still on screen would cover the page in the picture, so wait until it has gone.
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(400);  // let the page lay itself out before grabbing
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("commission_" + name + ".png")));
    }
    int push(std::function<QWidget*()> page) { return qb::Navigator::instance().pushPage(std::move(page)); }
    // Status, stage and id go into the shared state before the loads start. The stage also picks
    // the load: "Commission" fetches the commission, any other stage the proposal.
    void openLead(const QString& id, const QString& stage) {
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->shared().leadId.set(c->shared().ticket(), id);
        if (stage == u"Commission") QVERIFY(finish(c->fetchLeadCommission(id)));
        else QVERIFY(finish(c->fetchLeadProposal(id)));
        QVERIFY(finish(c->fetchDocumentList(id)));
    }
    // Unlike a lead, a bid keeps its id in the bid state, and one detail load serves whatever
    // stage is given.
    void openBid(const QString& id, const QString& stage) {
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Bid"));
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->bids().bidId.set(c->bids().ticket(), id);
        QVERIFY(finish(c->fetchBidDetail(id)));
        QVERIFY(finish(c->fetchDocumentList(id)));
    }
    void dialog(const QString& name, const std::function<int()>& press) {
        const int route = press();
        // Route 0 means the press opened no dialog, which commissionPage expects while the deposit
        // is missing.
        QVERIFY(route);
        grab("dialog_" + name);
        qb::Navigator::instance().popRoute(route);
    }

private slots:
    // Without a directory nothing is built, and init() then skips each slot before it can touch
    // the null controller. The demo replies are installed before startDemo, and the controller is
    // taken only once the window is open.
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        installCommissionStagesDemo(*backend);
        QVERIFY(startDemo(*backend));
        QVERIFY(shots.open());
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void commissionPage() {
        openLead("9101", "Commission");
        // Tab 1 holds the share rows and tab 0, chosen further down, the deposit setting; each
        // view is looked up after its tab has been selected.
        c->controllerCommision()->jumpTo(1);
        const int page = push([this] { return new CommissionSurveyorReport(*c); });
        auto* shares = qb::Navigator::instance().currentWidget()->findChild<CommissionSurveyorView*>();
        QVERIFY(shares && shares->rowCount() == 2);
        for (const auto& [row, keys] : {std::pair{0, "60"}, std::pair{1, "40"}}) {
            auto* line = qobject_cast<QLineEdit*>(shares->percentField(row)->editor());
            // The loaded percentage is selected and deleted first, otherwise the typed digits
            // would join it. The two rows end at 60 and 40, together 100.
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Backspace);
            QTest::keyClicks(line, keys);
        }
        grab("shares");
        c->controllerCommision()->jumpTo(0);
        auto* setting = qb::Navigator::instance().currentWidget()->findChild<SettingFlexileaseSettingView*>();
        QVERIFY(setting);
        setting->slider()->setValue(300);
        grab("deposit_setting");
        // The deposit is not set yet: the message instead of the dialog.
        QCOMPARE(CommissionSubmitArea::press(c), 0);
        grab("deposit_missing");
        // With the status true, the same press that returned 0 above now returns a dialog's route.
        c->record().depositStatus.set(c->record().ticket(), true);
        dialog("commission", [this] { return CommissionSubmitArea::press(c); });
        qb::Navigator::instance().popRoute(page);
    }
    void offerTab() {
        openLead("9101", "Commission");
        c->record().depositMinValue.set(c->record().ticket(), 30);
        c->controllerPrint()->jumpTo(0);
        const int page = push([this] { return new CommissionReport(*c, "Lead Commission"); });
        grab("offer_tab");
        qb::Navigator::instance().popRoute(page);
    }
    void salesRevision() {
        openBid("b-9104", "Sales Revision");
        c->controllerCommision()->jumpTo(1);
        const int page = push([this] { return new CommissionSurveyorReport(*c); });
        grab("sales_revision_page");
        // Changed after the page picture is taken, so that one shows the share as loaded and only
        // the dialog sees 100.
        c->record().commissionPercentFields.at(0)->setText("100");
        dialog("sales_revision", [this] { return CommissionSubmitArea::press(c); });
        qb::Navigator::instance().popRoute(page);
    }
    // pressSubmit serves two dialogs: approval for a lead in "Proposal" and revision for a bid in
    // "Proposal Revision". The lead's page is popped before the bid replaces the state it was
    // built on.
    void proposalDialogs() {
        openLead("9102", "Proposal");
        int page = push([this] { return new LeadProposalDetail(*c, "Lead Proposal"); });
        grab("proposal_page");
        dialog("approval", [this] { return ProposalStageActions::pressSubmit(c); });
        dialog("revise", [this] { return ProposalStageActions::pressRevise(c); });
        qb::Navigator::instance().popRoute(page);
        openBid("b-9103", "Proposal Revision");
        page = push([this] { return new LeadProposalDetail(*c, "Proposal Revision"); });
        grab("revision_page");
        dialog("revision", [this] { return ProposalStageActions::pressSubmit(c); });
        qb::Navigator::instance().popRoute(page);
    }
};

QB_TEST(CommissionStageScreenshots)
#include "commission_stage_screenshots_test.moc"
