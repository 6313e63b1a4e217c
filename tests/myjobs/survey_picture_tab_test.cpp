// The "Survey Picture" tab of a job and the building pages it opens, on the job's survey host:
// the contact panel's heights, arrow and creator-only removal; where "Add Building" shows; the
// opening steps and the progress sent in any stage; the building page's awaited removal; the
// category pages' cards and title.
#include "await_task.h"
#include "myjobs_fixture.h"
#include "datalayers/models/crm/building_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_checklist.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_my_jobs.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QScrollArea>

using qb::Json;
using namespace myjobsfixture;

namespace {

// The paths below carry lead "104", the id openJob gives the controller. The two must change
// together, or the app would ask for paths that have no reply here.
const QString kTabApi = "/api/v1/lead/";
const QString kTabBuildings = kTabApi + "building/104/index";
const QString kTabContacts = kTabApi + "contact/104";

// The envelope the lead calls answer with. Without an argument "data" is present and null, which
// is how serveBuilding describes a building with no calculation yet.
Json tabOk(Json data = nullptr) { return Json{{"status", true}, {"message", "OK"}, {"data", std::move(data)}}; }

// Rows p1 to pn. The default creator "3" is the user the tests run as, going by the "own" row of
// contactRemoval. The null "desc" is deliberate input: the card must print it as "Description :
// -".
Json tabContacts(int n, const char* creator = "3") {
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back(Json{{"id", "p" + std::to_string(i)}, {"name", "Budi"}, {"phone", "0812"}, {"desc", nullptr},
                            {"created_by", creator}});
    return Json{{"data", rows}};
}

// Rows b1 to bn; zero gives an empty array, not a missing one. The listed progress of 45 differs
// from the 0 and 100 expected in openingSendsProgress, so a value merely copied from the list
// would be noticed.
Json tabBuildings(int n) {
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back(Json{{"id", "b" + std::to_string(i)}, {"name", "Gedung " + std::to_string(i)}, {"progress_buildings", 45}});
    return Json{{"data", rows}};
}

// Read afresh on each call, because opening or closing a route changes what is on top.
QWidget* tabTop() { return qb::Navigator::instance().currentWidget(); }


}  // namespace

// A test registers its replies first, then opens the job and pushes the tab, because the tab's
// loading starts from there. Replies registered in a test take the place of the empty lists that
// init serves.
class SurveyPictureTabTest : public QObject {
    Q_OBJECT
    Rig rig;
    SnackLog snackLog;
    // Bound to the log's own list, so it must stay declared after snackLog: members are
    // initialised in the order they are declared.
    QStringList& snacks = snackLog.texts;

    // Puts the job into a stage by writing the state directly, with no detail reply needed. The
    // snacks are cleared at the end so that messages from opening the job do not count in the
    // test's own checks.
    MyjobsController* openJob(const QString& stage) {
        MyjobsController* c = rig.open();
        c->lists().leadId = "104";
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), stage);
        snacks.clear();
        return c;
    }
    // Gives null when something other than the tab ended up on top, for instance when the page was
    // not pushed.
    SurveyPictureMyJobs* pushTab(MyjobsController* c) {
        qb::Navigator::instance().pushPage([c] { return new SurveyPictureMyJobs(c); });
        auto* tab = qobject_cast<SurveyPictureMyJobs*>(tabTop());
        return tab;
    }
    // Serves what opening and leaving a building asks for: the detail, the "Others" list, the
    // calculation and the progress update. The creator is "3", the signed-in user, which the
    // removal test needs for the pencil to appear.
    void serveBuilding(const QString& id, Json images = Json::array()) {
        rig.backend->onJson("GET", kTabApi + "building/104/" + id + "/show",
                            tabOk(Json{{"id", id.toStdString()}, {"name", "Gedung 1"}, {"created_by", "3"}, {"images", images}}));
        rig.backend->onJson("GET", kTabApi + "others/104/" + id, tabOk(Json::array()));
        rig.backend->onJson("GET", kTabApi + "calculation/104/" + id, tabOk(nullptr));
        rig.backend->onJson("PUT", kTabApi + "building/progress/104/" + id + "/update", tabOk());
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        snackLog.attach();
        // Both lists start out empty, so a test has to serve only the one it is about.
        rig.backend->onJson("GET", kTabBuildings, tabOk(tabBuildings(0)));
        rig.backend->onJson("GET", kTabContacts, tabOk(tabContacts(0)));
    }
    void cleanup() {
        // Undone in the reverse order of init: the log stops listening before the rig goes down.
        snackLog.detach();
        rig.stop();
    }

    // The height stops growing at two rows: 70 with none, 120 with one, then 190 for two and for
    // three. From the third contact on the list has to be scrolled, and that is the row where the
    // arrow is dark.
    void contactHeights_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("dark");
        QTest::newRow("0") << 0 << 70 << false;
        QTest::newRow("1") << 1 << 120 << false;
        QTest::newRow("2") << 2 << 190 << false;
        QTest::newRow("3") << 3 << 190 << true;
    }
    // The body fits the rows; the arrow turns dark from three; the add icon shows in any stage.
    void contactHeights() {
        QFETCH(int, count);
        QFETCH(int, height);
        QFETCH(bool, dark);
        rig.backend->onJson("GET", kTabContacts, tabOk(tabContacts(count)));
        // A stage other than "Survey" on purpose, since the add icon is expected whatever the
        // stage.
        MyjobsController* c = openJob("Proposal");
        SurveyPictureMyJobs* tab = pushTab(c);
        QVERIFY(tab);
        // The contacts come with a reply, so the height and the arrow are read only after the list
        // has its final size. For the row with no contacts this holds from the start.
        QTRY_COMPARE_WITH_TIMEOUT(c->siteSurvey().contacts.contactPersonEngineerList.size(), qsizetype(count), 5000);
        QCOMPARE(tab->findChild<QScrollArea*>("contactPersonScroll")->height(), height);
        QCOMPARE(tab->findChild<QLabel*>("contactPersonMore")->property("dark").toBool(), dark);
        // isVisibleTo asks whether the icon would show if the tab did, so the answer does not
        // depend on the tab itself being on screen.
        QVERIFY(tab->findChild<QWidget*>("contactPersonAdd")->isVisibleTo(tab));
        if (count)
            QCOMPARE(tab->findChild<QLabel*>("contactPersonCardDesc")->text(), QString("Description : -"));
    }

    // An empty creator counts as somebody else's contact: without a known creator the removal is
    // not offered.
    void contactRemoval_data() {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("offered");
        QTest::newRow("own") << "3" << true;
        QTest::newRow("another's") << "9" << false;
        QTest::newRow("no creator") << "" << false;
    }
    // "Remove Contact" only on one's own contact.
    void contactRemoval() {
        QFETCH(QString, creator);
        QFETCH(bool, offered);
        // The pointer is into a temporary byte array that lives to the end of this statement;
        // tabContacts has copied the text into its rows by then.
        rig.backend->onJson("GET", kTabContacts, tabOk(tabContacts(1, creator.toLatin1().constData())));
        MyjobsController* c = openJob("Survey");
        SurveyPictureMyJobs* tab = pushTab(c);
        // The edit button belongs to a contact's card, so it exists only once the reply has been
        // shown.
        QTRY_VERIFY_WITH_TIMEOUT(tab->findChild<QAbstractButton*>("contactPersonEdit"), 5000);
        tab->findChild<QAbstractButton*>("contactPersonEdit")->click();
        // The dialog is now the top widget, so the search covers the dialog and not the tab below
        // it. The comparison also fails when the entry appears for a contact where it should not.
        QCOMPARE(tabTop()->findChild<QWidget*>("contactPersonRemove") != nullptr, offered);
    }

    // Two buttons, two rules: the one in the empty list is held back in "Draft", while the one
    // above a filled list shows in "Draft" and "Proposal" alike. An empty name in the last column
    // means neither is expected.
    void addBuilding_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("buildings");
        QTest::addColumn<QString>("button");
        QTest::newRow("none, Draft") << "Draft" << 0 << "";
        QTest::newRow("none, Survey") << "Survey" << 0 << "addBuildingEmpty";
        QTest::newRow("none, Proposal") << "Proposal" << 0 << "addBuildingEmpty";
        QTest::newRow("some, Draft") << "Draft" << 2 << "addBuildingTop";
        QTest::newRow("some, Proposal") << "Proposal" << 2 << "addBuildingTop";
    }
    void addBuilding() {
        QFETCH(QString, stage);
        QFETCH(int, buildings);
        QFETCH(QString, button);
        rig.backend->onJson("GET", kTabBuildings, tabOk(tabBuildings(buildings)));
        MyjobsController* c = openJob(stage);
        SurveyPictureMyJobs* tab = pushTab(c);
        QTRY_COMPARE_WITH_TIMEOUT(c->siteSurvey().survey.buildingList.size(), qsizetype(buildings), 5000);
        // With no buildings expected, the size check above passes at once, before the reply has
        // come. Settling gives the tab its final look, so that a missing button is not just one
        // that is yet to be built.
        QVERIFY(qbtest::settle());
        // Both names are collected, so the comparison catches two buttons at once as well as the
        // wrong one.
        QStringList shown;
        for (const char* name : {"addBuildingEmpty", "addBuildingTop"})
            if (tab->findChild<QWidget*>(name)) shown << name;
        QCOMPARE(shown, button.isEmpty() ? QStringList() : QStringList{button});
    }

    // The building is served without images or calculation, and still the two stages send
    // different numbers: "0" for "Draft" and "100" for "Proposal".
    void openingSendsProgress_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("progress");
        QTest::newRow("Draft") << "Draft" << "0";
        QTest::newRow("Proposal") << "Proposal" << "100";
    }
    // The detail first, awaited; then the value loads (the detail again, "Others", the
    // calculation) and the page; back on the tab the progress goes out in any stage and the list
    // reloads.
    void openingSendsProgress() {
        QFETCH(QString, stage);
        QFETCH(QString, progress);
        rig.backend->onJson("GET", kTabBuildings, tabOk(tabBuildings(1)));
        serveBuilding("b1");
        MyjobsController* c = openJob(stage);
        SurveyPictureMyJobs* tab = pushTab(c);
        QTRY_VERIFY_WITH_TIMEOUT(tab->findChild<QWidget*>("surveyBuildingCard"), 5000);
        // The tab's own loading is done with once the card is there. From here the recorded
        // requests belong to the opening, which the counts below rely on.
        rig.backend->clearRequests();
        const QString show = kTabApi + "building/104/b1/show";
        // The server keeps this reply back, which freezes the opening between its first request
        // and what follows.
        rig.backend->hold("GET", show);
        SurveyPictureMyJobs::openBuilding(c, "b1");
        QTRY_COMPARE_WITH_TIMEOUT(rig.backend->heldCount(), qsizetype(1), 5000);
        // While the detail is on its way nothing else is asked and the tab stays.
        QCOMPARE(tabTop(), static_cast<QWidget*>(tab));
        // The one request is the held detail. Had the value loads started without waiting for it,
        // there would be more.
        QCOMPARE(rig.backend->requests().size(), qsizetype(1));
        // Holding has to stop before the release, because the value loads ask for the same path
        // again and that second request would otherwise be held too.
        rig.backend->stopHolding();
        rig.backend->release();
        QTRY_COMPARE_WITH_TIMEOUT(tabTop()->objectName(), QString("SurveyPictureDetailViewMyJobs"), 5000);
        // Four in all: the awaited detail, then the detail again, the calculation and "Others".
        QTRY_COMPARE_WITH_TIMEOUT(rig.backend->requests().size(), qsizetype(4), 5000);
        // Started in this order, the value loads run side by side.
        QStringList loads;
        for (const auto& r : rig.backend->requests().mid(1)) loads << r.path;
        // The three may reach the server in any order, so they are sorted and compared with a list
        // written in alphabetical order.
        loads.sort();
        QCOMPARE(loads, (QStringList{show, kTabApi + "calculation/104/b1", kTabApi + "others/104/b1"}));
        qb::Navigator::instance().back();
        const QString put = kTabApi + "building/progress/104/b1/update";
        QTRY_COMPARE_WITH_TIMEOUT(rig.backend->requestsTo(put).size(), qsizetype(1), 5000);
        QCOMPARE(rig.backend->requestsTo(put)[0].formValue("progress_buildings"), progress);
        // The requests were cleared before the building was opened, so a request for the list
        // found here can only be the reload after coming back.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.backend->requestsTo(kTabBuildings).isEmpty(), 5000);
    }

    // Three outcomes: the server agrees, the server answers but refuses with its own words, and a
    // 500 whose body is not used, for which the general network message is shown.
    void removal_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("snack");
        QTest::newRow("taken") << 200 << true << "Delete Building \"Gedung 1\" Successful";
        QTest::newRow("refused") << 200 << false << "Bangunan masih dipakai";
        QTest::newRow("no reply") << 500 << false << "An unknown network error has occurred";
    }
    // "Remove Building" closes the question and the edit dialog, waits, and leaves the page only
    // when the server took it; refused, the page stays with the reply's message.
    void removal() {
        QFETCH(int, status);
        QFETCH(bool, taken);
        QFETCH(QString, snack);
        rig.backend->onJson("GET", kTabBuildings, tabOk(tabBuildings(1)));
        serveBuilding("b1");
        const QString remove = kTabApi + "building/104/b1/delete";
        if (status == 500) rig.backend->onJson("DELETE", remove, Json::object(), 500);
        else rig.backend->onJson("DELETE", remove, Json{{"status", taken}, {"message", taken ? "OK" : "Bangunan masih dipakai"}});
        MyjobsController* c = openJob("Survey");
        pushTab(c);
        SurveyPictureMyJobs::openBuilding(c, "b1");
        // The name arrives with the detail reply, so this also shows that the opening got past its
        // first step.
        QTRY_COMPARE_WITH_TIMEOUT(c->siteSurvey().survey.buildingDetail().name, std::optional<QString>("Gedung 1"), 5000);
        auto* page = qobject_cast<SurveyPictureDetailViewMyJobs*>(tabTop());
        QVERIFY(page);
        // The pencil depends on the stage and on the creator in the loaded detail, so it is waited
        // for rather than read once.
        QTRY_VERIFY_WITH_TIMEOUT(page->pencil(), 5000);
        // Taken while the page is on top. The checks at the end ask the navigator for these ids,
        // which works without touching a page that may already be deleted.
        const int pageRoute = qb::Navigator::instance().currentRouteId();
        const int edit = SurveyBuildingPage::showEdit(c->surveyHost(), pageRoute);
        QVERIFY(edit);
        QVERIFY(SurveyBuildingPage::showRemove(c->surveyHost(), edit, pageRoute));
        // Cleared right before the press, so the list compared next holds just what the removal
        // itself showed.
        snacks.clear();
        QVERIFY(pressTopButton("Remove Building"));
        // Exactly one message is expected. Waiting for it also marks the moment when the server's
        // answer has been handled, so the route checks below do not run too early.
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{snack}, 5000);
        QCOMPARE(qb::Navigator::instance().contains(pageRoute), !taken);
        // The edit dialog is closed in all three rows, also when the page stays.
        QVERIFY(!qb::Navigator::instance().contains(edit));
        QCOMPARE(rig.backend->requestsTo(remove).size(), qsizetype(1));
    }

    // Both conditions are needed: each of the two false rows breaks just one of them, the creator
    // in one and the stage in the other.
    void pencil_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Survey, creator") << "Survey" << "3" << true;
        QTest::newRow("Survey, another user") << "Survey" << "9" << false;
        QTest::newRow("Draft, creator") << "Draft" << "3" << false;
    }
    // The building page's pencil on the job: "Survey" and the building's creator.
    void pencil() {
        QFETCH(QString, stage);
        QFETCH(QString, creator);
        QFETCH(bool, shown);
        MyjobsController* c = openJob(stage);
        crm::building_detail::BuildingDetail b;
        b.id = "b1";
        b.name = "Gedung 1";
        b.createdBy = creator;
        // Written straight into the state, so no reply and no waiting is involved and the page can
        // be checked as soon as it is built.
        c->siteSurvey().survey.buildingDetail.set(c->siteSurvey().survey.ticket(), b);
        QCOMPARE(SurveyBuildingPage::mayEdit(c->surveyHost()), shown);
        // Built on the stack without being pushed; it is destroyed when the slot ends. The rule in
        // mayEdit and the button on the page must give the same answer.
        SurveyPictureDetailViewMyJobs page(c);
        QCOMPARE(page.pencil() != nullptr, shown);
    }

    void categoryPages_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("cards");
        QTest::newRow("Inside") << "Inside" << 1;
        QTest::newRow("Outside") << "Outside" << 4;
        QTest::newRow("Electrical") << "Electrical" << 5;
    }
    void categoryPages() {
        QFETCH(QString, category);
        QFETCH(int, cards);
        MyjobsController* c = openJob("Survey");
        // The category has to be in place before the page is constructed, since the cards and the
        // title are checked right after the constructor.
        c->siteSurvey().survey.nameCategorySurvey.set(c->siteSurvey().survey.ticket(), category);
        SurveyPictureDetailImageViewMyJobs page(c);
        QCOMPARE(page.checklist()->cards().size(), qsizetype(cards));
        QCOMPARE(page.appBar()->titleLabel()->text(), "My Jobs Survey / Survey Result / " + category);
        // Compares addresses: each card must report to this job's own host, as a card tied to
        // another host would act on other data. The cast is to the base type that the card's
        // options store.
        for (CardSubCategory* card : page.checklist()->cards())
            QCOMPARE(card->options().host, static_cast<BuildingReportHost*>(&c->surveyHost()));
    }
};

QB_TEST(SurveyPictureTabTest)
#include "survey_picture_tab_test.moc"
