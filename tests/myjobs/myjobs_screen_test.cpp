/*
 * Drives the My Jobs screen through its real widgets against a scripted backend, then checks both
 * the widget tree and the requests sent. The rig is started before a test and stopped after it, so
 * scripted replies and recorded requests are set up per test. A test opens the screen through the
 * rig, gets the controller back, and acts by clicks and key strokes. Loads and card building
 * finish in later turns of the event loop, so checks wait for the rig to be idle or poll before
 * they read.
 */
#include "myjobs_fixture.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/myjobs/card_content_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/card_menu_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "infrastructure/component/organism/myjobs/organism_my_jobs.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "test_registry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using qb::Json;
using namespace myjobsfixture;

class MyJobsScreenTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Looked up afresh on every call, because the navigator's current widget changes; null as soon
    // as a page of another type is current.
    static MyjobsScreen* screen() { return qobject_cast<MyjobsScreen*>(qb::Navigator::instance().currentWidget()); }
    static QWidget* list() {
        auto* s = screen();
        return s ? s->body()->content()->current() : nullptr;
    }
    // The cast gives null while the other menu row's list is shown, so call this only with Survey
    // selected, and installationList() only after the switch.
    static SurveyMyJobs* surveyList() { return qobject_cast<SurveyMyJobs*>(list()); }
    static InstallationMyJobs* installationList() { return qobject_cast<InstallationMyJobs*>(list()); }
    // The one menu row drawn on a background, or -1 when none or several are.
    static int highlighted(const QList<MenuItem*>& items) {
        // Fully transparent backgrounds count as not drawn. Alphas 0, 255 give 1; alphas 255, 255
        // give -1 at the second hit, so a highlight left behind on the old row fails the test too.
        int found = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i]->look().background.alpha() == 0) continue;
            if (found >= 0) return -1;
            found = i;
        }
        return found;
    }

private slots:
    void initTestCase() { installRoutes(); }
    // When this check fails, Qt Test skips the test function, so no test runs on a rig that did
    // not start.
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void surveyRowsAndMenu() {
        MyjobsController* c = rig.open();
        QVERIFY(c && screen());
        QCOMPARE(screen()->appBar()->titleLabel()->text(), QString("My Jobs"));
        auto items = screen()->body()->menu()->items();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QString("myJobsMenuSurvey"));
        QCOMPARE(items[1]->objectName(), QString("myJobsMenuInstallation"));
        QCOMPARE(highlighted(items), 0);
        QCOMPARE(list()->objectName(), QString("SurveyMyJobs"));
        // The cards after the first slice come in the next turns of the event loop.
        QTRY_COMPARE(surveyList()->frame()->cards().size(), 50);
        // Taken only after all 50 cards exist, since index 40 would be out of range on a partly
        // built list.
        const auto cards = surveyList()->frame()->cards();
        QCOMPARE(cards[40]->findChild<QLabel*>("surveyJobTitle")->text(), QString("LD-2025-3040 Gudang Surya Abadi"));
        QCOMPARE(cards[40]->findChild<QLabel*>("surveyJobClient")->text(), QString("PT Surya Abadi"));
        QCOMPARE(cards[40]->findChild<QLabel*>("surveyJobStatus")->property("icon").toString(),
                 QString("assets/icons/ic_waiting_job.svg"));
        QVERIFY(screen()->findChild<QWidget*>("surveyJobsPageBar"));

        // "Installation" with a search typed: the search emptied, the installation rows shown.
        QTest::keyClicks(surveyList()->frame()->search()->editor(), "Braga");
        // Shows that the typed text reached the controller, so the empty field after the switch
        // proves a reset.
        QCOMPARE(c->lists().searchController.text(), QString("Braga"));
        items[1]->click();
        QVERIFY(Rig::idle(c));
        QCOMPARE(list()->objectName(), QString("InstallationMyJobs"));
        QVERIFY(installationList()->frame()->search()->editor()->text().isEmpty());
        QTRY_COMPARE(installationList()->frame()->cards().size(), qsizetype(20));
        QCOMPARE(highlighted(items), 1);
        items[0]->click();
        QVERIFY(Rig::idle(c));
        QCOMPARE(list()->objectName(), QString("SurveyMyJobs"));
        QCOMPARE(highlighted(items), 0);
    }

    void searchFieldStartsTheLoad() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // Forgets the requests made while opening, so that last() below can only find one sent by
        // the search.
        rig.backend->clearRequests();
        QTest::keyClicks(surveyList()->frame()->search()->editor(), "Surya");
        surveyList()->frame()->search()->searchButton()->click();
        QVERIFY(Rig::idle(c));
        QCOMPARE(rig.backend->last().queryValue("q_client_name"), QString("Surya"));
    }

    void emptyState() {
        // Scripted before the screen opens, because opening it already loads the list.
        rig.backend->onJson("GET", kSurveyIndex, sample::ok(sample::jobPage(Json::array(), "https://x/", 1, 50)));
        MyjobsController* c = rig.open();
        QVERIFY(c);
        auto* blank = screen()->findChild<QWidget*>("surveyJobsEmpty");
        // isVisibleTo() asks whether the widget would show if the screen did, so the result does
        // not hang on the window itself being visible.
        QVERIFY(blank && blank->isVisibleTo(screen()));
        QVERIFY(surveyList()->frame()->cards().isEmpty());
    }

    void rowTapOpensTheJob() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // Row 2 ("2003") is one the surveyor has accepted: the info load, then the page. Cards
        // past the first slice are made in the next turns of the event loop.
        QTRY_VERIFY(surveyList()->frame()->cards().size() > 2);
        QTest::mouseClick(surveyList()->frame()->cards().at(2), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentWidget()->objectName() == "SurveyMyJobsDetail", 5000);
        QCOMPARE(c->lists().leadId(), QString("2003"));
        QCOMPARE(c->surveyJob().statusSurveyor(), QString("Accepted"));
        // Exactly one info request: a tap that loaded the job twice would fail here.
        QCOMPARE(rig.backend->requestsTo("/api/v1/myjob/survey/2003/show").size(), qsizetype(1));
        auto* page = qb::Navigator::instance().currentWidget();
        auto* info = page->findChild<QWidget*>("SurveyMyJobsDetailView");
        auto* content = page->findChild<QWidget*>("SurveyMyJobsContentView");
        QVERIFY(info && content);
        // The row gives the panel's card three parts of ten.
        auto* panelCard = page->findChild<QWidget*>("SurveyMyJobsDetailPanelCard");
        QVERIFY(panelCard && panelCard->isAncestorOf(info));
        QHBoxLayout* row = nullptr;
        // Searches nested layouts as well; indexOf() gives -1 for a layout without the card, so
        // only one holding it as first item matches. The stretches 3 and 7 then give it 3 / (3 +
        // 7), or 30 percent of the width.
        for (auto* l : panelCard->parentWidget()->findChildren<QHBoxLayout*>())
            if (l->indexOf(panelCard) == 0) row = l;
        QVERIFY(row);
        QCOMPARE(row->stretch(0), 3);
        QCOMPARE(row->stretch(1), 7);
    }

    void veilCoversBothPanesWhileAJobLoads() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // The 300 ms delay keeps the load under way long enough for the veil to be seen.
        rig.backend->onHandler("GET", "/api/v1/myjob/installation/1977/edit", [](const RecordedRequest&) {
            ScriptedReply r = ScriptedReply::json(sample::ok(sample::installationJobDetail("1977")));
            r.delayMs = 300;
            return r;
        });
        // Not awaited: the checks that follow must run while the reply is still pending, so don't
        // wait for idle before them.
        c->fetchDetailInstallation(QStringLiteral("1977"));
        QVERIFY(screen()->body()->veil());
        // isEnabled() is also false when an ancestor is disabled, so switching off a container of
        // the menu is enough.
        QVERIFY(!screen()->body()->menu()->isEnabled() || !screen()->body()->menu()->parentWidget()->isEnabled());
        QVERIFY(screen()->appBar()->isLoading());
        QVERIFY(Rig::idle(c));
        // Polled, since the veil may go a little after the controller has become idle.
        QTRY_VERIFY_WITH_TIMEOUT(!screen()->body()->veil(), 2000);
    }
};

QB_TEST(MyJobsScreenTest)
#include "myjobs_screen_test.moc"
