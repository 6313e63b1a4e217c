// The report members of the bid controller: a building's pictures and values, its calculation,
// the connection lists, the download, and the real report pages built on the controller.
#include "patience.h"
#include "await_task.h"
#include "bid_fixture.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_picture_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"
#include "platform/desktop.h"
#include "presentation/bid/controllers/bid_report_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using qb::Json;

namespace {

// Runs the bid controller against a scripted back end and checks the report state it builds from
// the replies. Each test scripts the JSON for a path, puts the controller on bid b-101 with
// openOn, awaits or triggers a load, then reads the controller's observable values. The rig is
// started before and stopped after each test, so replies, requests and controller state do not
// carry over. The last two tests place real report widgets on the same controller and check that
// they offer no editing. The helpers here build picture and roof records and drive coroutines to
// their end.
Json bidPicture(const char* id, const char* category, const char* sub) {
    return Json{{"id", id}, {"project_id", "b-101"}, {"type", "Survey"}, {"category", category}, {"category_sub", sub},
                {"image", std::string("https://files.quorbit.test/") + id + ".jpg"}, {"created_by", "9"}};
}

// The power text serves as both id and wp, so roofs in one reply need different wattages to keep
// different ids. Both numbers are sent as text, which leaves the parsing to the controller.
Json bidRoof(const char* wp, const char* pcs) { return Json{{"id", wp}, {"wp", wp}, {"pcs", pcs}, {"desc", "Atap"}}; }

// Runs a task without a result to its end.
void finishBidTask(QCoro::Task<> task) {
    // The flag and the lambda stay on this stack frame while the coroutine runs, because the
    // coroutine reaches its captures through the lambda object. A wait that runs past 10 seconds
    // fails the test, but QVERIFY returns only from this helper, so the caller goes on to its next
    // line.
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = runner();
    QVERIFY(qbtest::waitFor([&] { return done; }, 10000));
}

// Stands in for the desktop's folder dialog and answers at once with a preset folder, so a
// download can run without anyone choosing one.
class BidFolderPicker : public qb::Desktop {
public:
    QString folder;
    QString pickFolder(QWidget*, const QString&) override { return folder; }
};

}  // namespace

class BidReportsTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;

    // Opens the controller and writes the bid's id, stage and kind straight into its open state,
    // without loading the bid. Each write passes the ticket read from that same state at that
    // moment. Tests that need the bid's record call fetchBidDetail afterwards.
    BidController* openOn(const QString& stage) {
        BidController* c = rig.open();
        c->open().bidId.set(c->open().ticket(), "b-101");
        c->open().statusSub.set(c->open().ticket(), stage);
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        return c;
    }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // The five numbers are the outside, inside, electrical, others and calculation values, in that
    // order. The pictures are the same in each row, so only the stage changes the result: Offer
    // reports 100 everywhere, Draft reports 0 even with pictures, and Survey gives 25 for outside,
    // where one of the four outside lists is filled.
    void picturesAndValuesByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("values");
        QTest::newRow("offer") << "Offer" << "100 100 100 100 100";
        QTest::newRow("survey") << "Survey" << "25 0 0 0 0";
        QTest::newRow("draft") << "Draft" << "0 0 0 0 0";
    }
    void picturesAndValuesByStage() {
        QFETCH(QString, stage);
        QFETCH(QString, values);
        BidController* c = openOn(stage);
        rig.backend->onJson("GET", "/api/v1/lead/building/b-101/g-1/show",
                            sample::ok(Json{{"id", "g-1"}, {"name", "Gedung A"},
                                            {"images", Json::array({bidPicture("p1", "Outside", "Sketsa Lokasi"),
                                                                    bidPicture("p2", "Outside", "Sketsa Lokasi")})}}));
        // The fetch takes no building id, so this call must come first: it is what puts g-1 into
        // the requested path.
        c->beginBuildingOpening("g-1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        // Both pictures share one category and subcategory, so they must land together in this
        // list.
        QCOMPARE(c->outsideTwo()().size(), qsizetype(2));
        // Adds up the other nine picture lists; a total of 0 proves that neither picture was also
        // filed somewhere else.
        qsizetype others = 0;
        for (auto* list : {&c->outsideOne(), &c->outsideThree(), &c->outsideFour(), &c->insideOne(), &c->electricalOne(),
                           &c->electricalTwo(), &c->electricalThree(), &c->electricalFour(), &c->electricalFive()})
            others += (*list)().size();
        QCOMPARE(others, qsizetype(0));
        QCOMPARE(QString("%1 %2 %3 %4 %5")
                     .arg(c->outsideValue()()).arg(c->insideValue()()).arg(c->electricalValue()()).arg(c->othersValue()())
                     .arg(c->calculationValue()()),
                 values);
        QCOMPARE(c->buildingDetail()().name.value_or(""), QString("Gedung A"));
    }

    // The expected text has five parts split by bars: panel powers, piece counts, the four cable
    // and inverter fields, the two totals, and the calculation value. Comparing one string checks
    // them all at once.
    void theCalculation_data() {
        QTest::addColumn<Json>("data");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("expected");
        // One cable record shared by the rows; its 1500 is expected back with a thousands dot, as
        // 1.500, while 20 and 2 stay as they are.
        const Json cable = Json::array({{{"dc_cable", "1500"}, {"ac_cable", "20"}, {"inverter_type", "Hybrid"}, {"inventer_qty", "2"}}});
        // The power total multiplies each roof's wattage by its pieces: 550 * 12 = 6600 plus 1100
        // * 4 = 4400 gives 11000. The piece total is 12 + 4 = 16.
        QTest::newRow("two roofs")
            << Json{{"roofs", Json::array({bidRoof("550", "12"), bidRoof("1100", "4")})}, {"cables", cable}}
            << "Offer" << "550,1.100|12,4|1.500 20 Hybrid 2|11000 16|100";
        // Four empty fields joined by single spaces leave the three spaces between the bars. The
        // roof still counts, 1100 * 4 = 4400, and this row alone carries an image.
        QTest::newRow("no cable record")
            << Json{{"roofs", Json::array({bidRoof("1100", "4")})}, {"cables", Json::array()},
                    {"images", Json::array({{{"id", "a1"}, {"image", "https://files.quorbit.test/a1.pdf"}}})}}
            << "Offer" << "1.100|4|   |4400 4|100";
        // A wattage that is not a number leaves an empty panel field and adds 0 to the power
        // total, while its 4 pieces still count.
        QTest::newRow("no number") << Json{{"roofs", Json::array({bidRoof("abc", "4")})}, {"cables", cable}} << "Offer"
                                   << "|4|1.500 20 Hybrid 2|0 4|100";
        // With null data there are no roofs and both totals are 0, yet the calculation value is
        // 100 in Survey and 0 in Draft.
        QTest::newRow("none in survey") << Json(nullptr) << "Survey" << "||   |0 0|100";
        QTest::newRow("none in draft") << Json(nullptr) << "Draft" << "||   |0 0|0";
    }
    void theCalculation() {
        QFETCH(Json, data);
        QFETCH(QString, stage);
        QFETCH(QString, expected);
        BidController* c = openOn(stage);
        rig.backend->onJson("GET", "/api/v1/lead/calculation/b-101/g-1",
                            Json{{"status", true}, {"message", "OK"}, {"data", data}});
        c->beginBuildingOpening("g-1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        // The totals are asked for explicitly here, once the fetch has filled the roof fields they
        // are summed from.
        c->calculateTotal();
        QStringList panels, pieces;
        for (const auto& f : c->pvPanel()()) panels << f->text();
        for (const auto& f : c->quantityPv()()) pieces << f->text();
        const QString got = panels.join(',') + '|' + pieces.join(',') + '|' +
                            QStringList{c->dcCable().text(), c->acCable().text(), c->inverterType().text(),
                                        c->inverterQty().text()}
                                .join(' ') +
                            '|' + QString("%1 %2").arg(c->totalPvPanel()()).arg(c->totalQuantityPv()()) + '|' +
                            QString::number(c->calculationValue()());
        QCOMPARE(got, expected);
        // The flag follows the presence of data, not its content: an empty cable list still counts
        // as data, null does not.
        QCOMPARE(c->calculationSurveyData()(), !data.is_null());
        // The null check comes first so that the roofs are looked up only when the reply has them.
        QCOMPARE(c->roofsLength()(), int(data.is_null() ? 0 : data["roofs"].size()));
        QCOMPARE(c->calculationData()().roofs.size(), qsizetype(data.is_null() ? 0 : data["roofs"].size()));
        QCOMPARE(c->pvImage()().size(), qsizetype(data.is_object() && data.contains("images") ? 1 : 0));
    }

    // Fills two lists for g-1, then switches to g-2 and expects them to be empty before any reply
    // for g-2 has come, so one building's pictures never show under another.
    void anotherBuildingStartsEmpty() {
        BidController* c = openOn("Offer");
        rig.backend->onJson("GET", "/api/v1/lead/building/b-101/g-1/show",
                            sample::ok(Json{{"id", "g-1"}, {"images", Json::array({bidPicture("p1", "Inside", "Struktur rangka atap")})}}));
        rig.backend->onJson("GET", "/api/v1/lead/others/b-101/g-1",
                            sample::ok(Json::array({{{"id", "o1"}, {"subject", "Pagar"}, {"notes", "ok"}, {"files", Json::array()}}})));
        c->beginBuildingOpening("g-1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailOther()));
        QCOMPARE(c->insideOne()().size(), qsizetype(1));
        QCOMPARE(c->otherBuildingSurvey()().size(), qsizetype(1));
        // Holding this reply keeps g-2's own data from filling the lists while they are checked.
        rig.backend->hold("GET", "/api/v1/lead/building/b-101/g-2/show");
        c->beginBuildingOpening("g-2");
        // Not awaited: the checks follow directly, so the clearing has to be done by the time
        // these two calls return.
        c->fetchLeadBuildingValue();
        QCOMPARE(c->insideOne()().size(), qsizetype(0));
        QCOMPARE(c->otherBuildingSurvey()().size(), qsizetype(0));
        QCOMPARE(c->outsideValue()(), 0.0);
        QCOMPARE(c->buildingId()(), QString("g-2"));
    }

    // Runs the same four replies through the CRM list and the bid list. A reply without data or
    // with a false status keeps the row already shown, while a data object without rows empties
    // the list.
    void theConnectionLists_data() {
        QTest::addColumn<bool>("crm");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("rows");
        for (bool crm : {true, false}) {
            const QString kind = crm ? "crm " : "bid ";
            QTest::newRow(qPrintable(kind + "rows")) << crm << sample::bidConnections("b-101") << 1;
            QTest::newRow(qPrintable(kind + "without data")) << crm << Json{{"status", true}, {"message", "OK"}} << 1;
            QTest::newRow(qPrintable(kind + "without rows"))
                << crm << Json{{"status", true}, {"message", "OK"}, {"data", Json::object()}} << 0;
            QTest::newRow(qPrintable(kind + "refused")) << crm << Json{{"status", false}, {"message", "No"}} << 1;
        }
    }
    void theConnectionLists() {
        QFETCH(bool, crm);
        QFETCH(Json, reply);
        QFETCH(int, rows);
        const QString path = "/api/v1/lead/connection/index";
        BidController* c = openOn("Offer");
        // The first load gives the list one known row; without it, a kept list could not be told
        // from one that was never filled.
        rig.backend->onJson("GET", path, sample::bidConnections("b-101"));
        // Both loaders ask the same path but fill different places: the CRM one the lead grid, the
        // bid one the list in the open state.
        auto load = [&] { finishBidTask(crm ? c->fetchContectionList() : c->fetchContectionListBid()); };
        auto size = [&] { return crm ? c->gridLeadList()().size() : c->open().connectionListBid.size(); };
        load();
        QCOMPARE(size(), qsizetype(1));
        rig.backend->onJson("GET", path, reply);
        // Drops the first load's request, so the one read below belongs to the second load.
        rig.backend->clearRequests();
        load();
        QCOMPARE(size(), qsizetype(rows));
        const RecordedRequest r = rig.backend->last();
        QCOMPARE(r.path, path);
        QCOMPARE(r.queryValue("q_lead_id"), QString("b-101"));
        QCOMPARE(r.queryValue("q_paging"), QString("100"));
    }

    void downloadAndSaveFilesPassesItsUrls() {
        BidController* c = openOn("Offer");
        QTemporaryDir dir;
        BidFolderPicker picker;
        picker.folder = dir.path();
        // The picker lives on this stack frame, so it is unset again as soon as the download ends,
        // before the checks that may leave the test early.
        qb::Desktop::setInstance(&picker);
        ScriptedReply pdf;
        pdf.body = "%PDF-1.4";
        pdf.contentType = "application/pdf";
        rig.backend->on("GET", "/files/a.pdf", pdf);
        rig.backend->on("GET", "/files/b.pdf", pdf);
        // Opening the bid already made requests; clearing them leaves only the downloads in the
        // list of paths.
        rig.backend->clearRequests();
        finishBidTask(c->downloadAndSaveFiles(nullptr, {rig.backend->baseUrl() + "files/a.pdf", rig.backend->baseUrl() + "files/b.pdf"}));
        qb::Desktop::setInstance(nullptr);
        QStringList paths;
        for (const auto& r : rig.backend->requests()) paths << r.path;
        // Also fixes the order: the files are requested in the order of the given list.
        QCOMPARE(paths, (QStringList{"/files/a.pdf", "/files/b.pdf"}));
        QVERIFY(QFile::exists(QDir(dir.path()).filePath("a.pdf")));
        QVERIFY(QFile::exists(QDir(dir.path()).filePath("b.pdf")));
    }

    // The CRM's report pages run on the bid controller; a loaded bid offers no edit.
    void theReportPagesBuildOnTheBid() {
        BidController* c = openOn("Offer");
        QVERIFY(awaitTask(c->fetchBidDetail("b-101")));
        // On a bid these four are empty, which tells the pages that there is nothing to write
        // with.
        QVERIFY(!c->surveyWrites() && !c->buildingEdits() && !c->othersWrites() && !c->surveyPictureWrites());
        // Loading a bid must leave the lead and project records of the CRM without an id.
        QVERIFY(!c->leadDetail()().id && !c->projectDetail()().id);
        auto* survey = new SurveyReportDetail(*c, QStringLiteral("Bid Offer"));
        auto* proposal = new ProposalReport(*c, QStringLiteral("Bid Offer"));
        survey->resize(1400, 900);
        proposal->resize(1400, 900);
        survey->show();
        proposal->show();
        QVERIFY(qbtest::settle());
        // The casts give both pages one pointer type, which the braced list needs. Names are
        // lowered first, so a word such as Add is found in any case; a button without an object
        // name passes.
        for (QWidget* page : {static_cast<QWidget*>(survey), static_cast<QWidget*>(proposal)})
            for (auto* b : page->findChildren<QAbstractButton*>()) {
                const QString n = b->objectName().toLower();
                QVERIFY2(!n.contains("add") && !n.contains("delete") && !n.contains("edit") && !n.contains("submit"),
                         qPrintable(b->objectName()));
            }
        delete survey;
        delete proposal;
    }

    // A building of the "Survey Result" tab opens its read-only page on the bid, titled by the
    // bid's stage, with every category complete and no control to add or edit.
    void aBuildingOpensItsReportPage() {
        // The Offer stage decides two later checks: it gives the first half of the page title and
        // makes the values 100.
        BidController* c = openOn("Offer");
        rig.backend->onJson("GET", "/api/v1/lead/building/b-101/index",
                            sample::ok(sample::page(Json::array({{{"id", "g-1"}, {"name", "Gedung A"}, {"progress_buildings", 100}}}),
                                                    "https://api.quorbit.example/api/v1/lead/building/b-101/index")));
        rig.backend->onJson("GET", "/api/v1/lead/contact/b-101", sample::ok(sample::page(Json::array(), "x")));
        rig.backend->onJson("GET", "/api/v1/lead/building/b-101/g-1/show",
                            sample::ok(Json{{"id", "g-1"}, {"name", "Gedung A"},
                                            {"images", Json::array({bidPicture("p1", "Outside", "Sketsa Lokasi")})}}));
        rig.backend->onJson("GET", "/api/v1/lead/others/b-101/g-1", sample::ok(Json::array()));
        // The building has no calculation, yet its value must still reach 100 below, as a bid in
        // Offer counts as complete.
        rig.backend->onJson("GET", "/api/v1/lead/calculation/b-101/g-1", sample::ok(nullptr));
        auto* view = new SurveyReportPictureView(*c);
        view->resize(1200, 800);
        view->show();
        // The view starts its own loads when shown, so the test waits for the building to arrive
        // rather than fetching it.
        QTRY_COMPARE(c->buildingList()().size(), qsizetype(1));
        QVERIFY(qbtest::settle());
        QWidget* tap = nullptr;
        // Several widgets may bear this name, some of them hidden, so only one that is visible
        // within the view is taken.
        for (auto* w : view->findChildren<QWidget*>("surveyReportBuildingTap"))
            if (w->isVisibleTo(view)) tap = w;
        QVERIFY(tap);
        // These controls may exist in the view, as it serves the CRM too; what counts is that none
        // of them is visible.
        for (const char* name : {"surveyReportContactAdd", "surveyReportAddBuilding", "contactPersonEdit"})
            for (auto* w : view->findChildren<QWidget*>(name)) QVERIFY2(!w->isVisibleTo(view), name);
        QTest::mouseClick(tap, Qt::LeftButton);
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY(qobject_cast<SurveyPictureDetailReportView*>(nav.currentWidget()));
        auto* page = qobject_cast<SurveyPictureDetailReportView*>(nav.currentWidget());
        QCOMPARE(page->appBarTitle(), QString("Bid Offer / Survey Result"));
        QCOMPARE(c->buildingId()(), QString("g-1"));
        // Retried because the opened page loads its data after it is shown.
        QTRY_COMPARE(c->calculationValue()(), 100.0);
        QCOMPARE(c->outsideTwo()().size(), qsizetype(1));
        QCOMPARE(c->outsideValue()(), 100.0);
        delete view;
    }
};

QB_TEST(BidReportsTest)
#include "bid_reports_test.moc"
