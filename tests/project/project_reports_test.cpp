// The project controller as host of the survey and proposal reports: the building list and the
// connections, a building's values by stage, its calculation, the survey part emptied by another
// project, and the real report pages built on the controller without any edit control.
#include "patience.h"
#include "await_task.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_picture_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "project_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>

using qb::Json;

namespace {

// Uses the id for the image name too: "o1" gives an image ending in "o1.jpg". The pair of category
// and sub is what the tests vary to steer a picture into one of the controller's lists.
Json surveyPictureOf(const char* id, const char* category, const char* sub) {
    return Json{{"id", id}, {"project_id", "p-201"}, {"type", "Survey"}, {"category", category}, {"category_sub", sub},
                {"image", std::string("https://files.quorbit.test/") + id + ".jpg"}, {"created_by", "9"}};
}

// The Wp doubles as the roof's id, so two roofs in one reply need different values. Both numbers
// travel as text, which lets a test send a Wp such as "x".
Json surveyRoofOf(const char* wp, const char* pcs) { return Json{{"id", wp}, {"wp", wp}, {"pcs", pcs}}; }

// A page with the single building "g-1", so a list size of 1 means loaded and 0 means emptied.
Json buildingRows() {
    return sample::ok(sample::page(Json::array({{{"id", "g-1"}, {"name", "Gedung A"}, {"progress_buildings", 100}}}),
                                   "https://api.quorbit.example/api/v1/lead/building/p-201/index"));
}

// Runs a task to its end from a plain test function: a wrapper coroutine awaits it and then raises
// a flag, which is polled with a limit of 10000. A timeout is recorded as a failure but returns
// from this helper only, not from the test that called it.
void finishReportTask(QCoro::Task<> task) {
    bool done = false;
    // The closure needs a name: a coroutine lambda keeps its captures in the closure object, not
    // in the coroutine frame, so a temporary would be gone when the coroutine resumes.
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = runner();
    QVERIFY(qbtest::waitFor([&] { return done; }, 10000));
}

}  // namespace

// Drives the project controller against canned replies and reads the results from its state. Most
// tests begin with openOn, which puts project "p-201" and a stage into the open record. They then
// register replies, run a fetch to its end and compare lists, values or texts. A building's
// fetches take no id, so beginBuildingOpening has to come before them. The last test builds the
// real report pages on the same controller and searches them for editing controls.
class ProjectReportsTest : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;

    // Writes the id, the stage and the CRM status directly, without loading a detail, so the stage
    // is exactly the one the test asked for. The three writes share one ticket, taken after the
    // rig has opened the screen.
    ProjectController* openOn(const QString& stage) {
        ProjectController* c = rig.open();
        const qb::RecordTicket life = c->open().ticket();
        c->open().projectId.set(life, "p-201");
        c->open().statusSub.set(life, stage);
        c->open().isStatusCRM.set(life, "Project");
        return c;
    }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // A building list without `data` keeps the list; connections without `data` are emptied.
    void listsWithoutData() {
        ProjectController* c = openOn("Installation");
        rig.backend->onJson("GET", "/api/v1/lead/building/p-201/index", buildingRows());
        rig.backend->onJson("GET", "/api/v1/lead/connection/index", sample::bidConnections("p-201"));
        finishReportTask(c->fetchLeadBuildingList());
        finishReportTask(c->fetchContectionList());
        QCOMPARE(c->buildingList()().size(), qsizetype(1));
        QCOMPARE(c->gridLeadList()().size(), qsizetype(1));
        // A successful reply that lacks the `data` key. Both lists hold one entry by now, which is
        // what makes "kept" and "emptied" tell apart.
        const Json bare{{"status", true}, {"message", "OK"}};
        rig.backend->onJson("GET", "/api/v1/lead/building/p-201/index", bare);
        rig.backend->onJson("GET", "/api/v1/lead/connection/index", bare);
        rig.backend->clearRequests();
        finishReportTask(c->fetchLeadBuildingList());
        finishReportTask(c->fetchContectionList());
        QCOMPARE(c->buildingList()().size(), qsizetype(1));
        QCOMPARE(c->gridLeadList()().size(), qsizetype(0));
        // The connections were fetched last, so the last request is theirs; it has to carry the
        // project's id as its lead id.
        QCOMPARE(rig.backend->last().queryValue("q_lead_id"), QString("p-201"));
    }

    // The values are outside, inside and electrical, in that order. The building's reply is the
    // same in each row, so only the stage makes the difference: with no Inside picture at all,
    // inside is 0 in "Survey" yet 100 in "Installation".
    void valuesByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("values");
        QTest::newRow("draft") << "Draft" << "0 0 0";
        QTest::newRow("survey") << "Survey" << "50 0 20";
        QTest::newRow("installation") << "Installation" << "100 100 100";
    }
    void valuesByStage() {
        QFETCH(QString, stage);
        QFETCH(QString, values);
        ProjectController* c = openOn(stage);
        rig.backend->onJson("GET", "/api/v1/lead/building/p-201/g-1/show",
                            sample::ok(Json{{"id", "g-1"}, {"name", "Gedung A"},
                                            {"images", Json::array({surveyPictureOf("o1", "Outside", "Sketsa Lokasi"),
                                                                    surveyPictureOf("o2", "Outside", "Lokasi PV & Material Loading"),
                                                                    surveyPictureOf("o3", "Outside", "Elsewhere"),
                                                                    surveyPictureOf("e1", "Electrical", "Lokasi penyambungan ke panel utama")})}}));
        c->beginBuildingOpening("g-1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        // Three Outside pictures were sent, but each of these two lists has exactly one, so the
        // one filed under "Elsewhere" went into neither.
        QCOMPARE(c->outsideTwo()().size(), qsizetype(1));
        QCOMPARE(c->outsideFour()().size(), qsizetype(1));
        QCOMPARE(c->electricalFive()().size(), qsizetype(1));
        QCOMPARE(QString("%1 %2 %3").arg(c->outsideValue()()).arg(c->insideValue()()).arg(c->electricalValue()()), values);
    }

    void theCalculation() {
        ProjectController* c = openOn("Installation");
        const Json cable = Json::array({{{"dc_cable", "1500"}, {"ac_cable", "20"}, {"inverter_type", "Hybrid"}, {"inventer_qty", "2"}}});
        rig.backend->onJson("GET", "/api/v1/lead/calculation/p-201/g-1",
                            sample::ok(Json{{"roofs", Json::array({surveyRoofOf("550", "12"), surveyRoofOf("450", "1200")})},
                                            {"cables", cable}}));
        c->beginBuildingOpening("g-1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        c->calculateTotal();
        QStringList texts;
        for (int i = 0; i < c->roofsLength()(); ++i) texts << c->pvPanel()().at(i)->text() << c->quantityPv()().at(i)->text();
        // Quantities are shown with a dot between thousands, so "1200" reads "1.200"; the Wp texts
        // stay as sent.
        QCOMPARE(texts, (QStringList{"550", "12", "450", "1.200"}));
        // The sum of Wp times quantity per roof: 550 * 12 = 6600 and 450 * 1200 = 540000, together
        // 546600. The quantities add up to 12 + 1200 = 1212, so the shown "1.200" has to count as
        // 1200 and not as 1.2.
        QCOMPARE(c->totalPvPanel()(), 546600.0);
        QCOMPARE(c->totalQuantityPv()(), 1212.0);
        QCOMPARE(c->descPv()().at(0)->text(), QString());
        // No cables, then a Wp that is no number: nothing breaks and the lists agree.
        rig.backend->onJson("GET", "/api/v1/lead/calculation/p-201/g-1",
                            sample::ok(Json{{"roofs", Json::array({surveyRoofOf("x", "3")})}, {"cables", Json::array()}}));
        // Opens the same building again on the same controller, so the two roofs and the cable of
        // the first reply are still there to be replaced.
        c->beginBuildingOpening("g-1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        c->calculateTotal();
        QCOMPARE(c->dcCable().text(), QString());
        QCOMPARE(c->pvPanel()().size(), qsizetype(c->roofsLength()()));
        QCOMPARE(c->quantityPv()().size(), qsizetype(c->roofsLength()()));
        // The Wp "x" becomes an empty text and counts as 0, so the total is 0 although the
        // quantity is 3.
        QCOMPARE(c->pvPanel()().at(0)->text(), QString());
        QCOMPARE(c->totalPvPanel()(), 0.0);
    }

    // Another project loaded: the buildings, contacts and connections of the first are gone.
    void anotherProjectEmptiesTheSurveyPart() {
        ProjectController* c = openOn("Installation");
        rig.backend->onJson("GET", "/api/v1/lead/building/p-201/index", buildingRows());
        finishReportTask(c->fetchLeadBuildingList());
        QCOMPARE(c->buildingList()().size(), qsizetype(1));
        // Gives the survey part a building id first; otherwise the check for an empty id after the
        // switch would prove nothing.
        c->survey().buildingId.set(c->survey().ticket(), "g-1");
        QVERIFY(awaitTask(c->fetchProjectDetail("p-202")));
        QCOMPARE(c->buildingList()().size(), qsizetype(0));
        QCOMPARE(c->buildingId()(), QString());
        // A failed load for the new project must leave the list empty and not bring back the
        // building of the project before.
        rig.backend->onJson("GET", "/api/v1/lead/building/p-202/index", Json::object(), 500);
        finishReportTask(c->fetchLeadBuildingList());
        QCOMPARE(c->buildingList()().size(), qsizetype(0));
    }

    // The report pages on the project: no edit control, also in "Survey".
    void theReportPagesNeverEdit() {
        ProjectController* c = openOn("Survey");
        QVERIFY(awaitTask(c->fetchProjectDetail("p-201")));
        // Set again after the load, so the checks below run in "Survey" whatever stage the detail
        // reply carried.
        c->open().statusSub.set(c->open().ticket(), "Survey");
        QVERIFY(!c->surveyWrites() && !c->buildingEdits() && !c->othersWrites() && !c->surveyPictureWrites());
        rig.backend->onJson("GET", "/api/v1/lead/building/p-201/index", buildingRows());
        rig.backend->onJson("GET", "/api/v1/lead/contact/p-201", sample::ok(sample::page(Json::array(), "x")));
        auto* survey = new SurveyReportDetail(*c, QStringLiteral("Project"));
        auto* proposal = new ProposalReport(*c, QStringLiteral("Project"));
        auto* result = new SurveyReportPictureView(*c);
        // The casts give the list one element type; three different pointer types in braces would
        // not compile in this loop.
        for (QWidget* w : {static_cast<QWidget*>(survey), static_cast<QWidget*>(proposal), static_cast<QWidget*>(result)}) {
            w->resize(1400, 900);
            w->show();
        }
        // The test never calls the building fetch here. It waits for the list to arrive, so that
        // the buttons are searched on filled pages.
        QTRY_COMPARE(c->buildingList()().size(), qsizetype(1));
        QVERIFY(qbtest::settle());
        for (QWidget* page : {static_cast<QWidget*>(survey), static_cast<QWidget*>(proposal), static_cast<QWidget*>(result)})
            for (auto* b : page->findChildren<QAbstractButton*>()) {
                // Hidden controls may exist; only those that show whenever the page shows are
                // judged.
                if (!b->isVisibleTo(page)) continue;
                // Lower case lets "surveyReportAddBuilding" match "add". The match is on any part
                // of the name, so a visible button with "address" in its name would fail as well.
                const QString n = b->objectName().toLower();
                QVERIFY2(!n.contains("add") && !n.contains("delete") && !n.contains("edit") && !n.contains("submit"),
                         qPrintable(b->objectName()));
            }
        // These are looked up as plain widgets, since the loop above sees buttons only. A name
        // that is not found passes, because absent is as good as hidden.
        for (const char* name : {"surveyReportContactAdd", "surveyReportAddBuilding", "contactPersonEdit"})
            for (auto* w : result->findChildren<QWidget*>(name)) QVERIFY2(!w->isVisibleTo(result), name);
        // The pages have no parent and work on the controller by reference, so they are deleted
        // here, before cleanup stops the rig.
        delete survey;
        delete proposal;
        delete result;
    }
};

QB_TEST(ProjectReportsTest)
#include "project_reports_test.moc"
