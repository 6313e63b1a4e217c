// Writes PNGs of the "Survey Result" tab over the demo back end when QUORBIT_SCREENSHOT_DIR is set
// (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/survey_picture_view.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QDir>

using namespace crmfixture;

class SurveyPictureScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    // Guarded pointer: it does not own the controller, and turns null if that is destroyed.
    QPointer<CrmController> c;

    void shoot(const QString& name) {
        // An alert still showing would end up in the picture.
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(600);  // let the page and its dialogs settle before grabbing
        // A failed check leaves only this helper, so the calling slot carries on with its next
        // step.
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("survey_result_" + name + ".png")));
    }
    // The demo lead in "Survey" on its "Survey Result" tab, in `stage`.
    void openTab(const QString& stage) {
        // Pages left by the previous slot are popped until the CRM screen is on top; canPop() ends
        // the loop at the bottom of the stack.
        auto& nav = qb::Navigator::instance();
        while (nav.canPop() && !qobject_cast<CrmScreen*>(nav.currentWidget())) nav.pop();
        c->shared().leadId.set(c->shared().ticket(), "102");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        QVERIFY(finish(c->fetchLeadSurvey("102")));
        // The tab index is set before the page opens, so the page comes up on it.
        c->controllerSurvey()->jumpTo(1);
        LeadDetail::open(c);
        // An empty demo list would time out here.
        QTRY_VERIFY(!c->survey().buildingList.isEmpty());
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Nothing is opened without a directory, so `c` stays null; init() then skips the slots
        // before they use it.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startSurveyDemo(*backend, false));
        QVERIFY(shots.open());
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void survey() {
        openTab("Survey");
        shoot("survey");
        QVERIFY(SurveyPictureView::showAddBuilding(c));
        shoot("add_dialog");
        // The dialog has to go first, or it would cover the empty state in the next picture.
        qb::Navigator::instance().pop();
        // Empties the list in the state only; no request is sent to the back end here.
        c->survey().buildingList.assign(c->survey().ticket(), {});
        shoot("survey_empty");
    }
    void proposal() {
        openTab("Proposal");
        shoot("proposal");
        c->survey().buildingList.assign(c->survey().ticket(), {});
        shoot("proposal_empty");
    }
};

QB_TEST(SurveyPictureScreenshots)
#include "survey_picture_screenshots_test.moc"
