// The project controller against the fake back end: its start, the list with its role rule,
// search and paging, the project load and its split, stale state, the progress figure, and the
// report dialog opened by a card or by a link.
#include "patience.h"
#include "await_task.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/project/projectreport/project_detail_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "presentation/crm/controllers/project_title.h"
#include "project_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>

using qb::Json;

namespace {

// The type defaults to "Project". The proposed installation list takes pictures of type
// "Installation" instead, so such rows pass their own. The id also names the image, which keeps
// the address distinct for each id.
Json projectPicture(const char* id, const char* category, const char* sub, const char* type = "Project") {
    return Json{{"id", id}, {"project_id", "p-201"}, {"type", type}, {"category", category}, {"category_sub", sub},
                {"image", std::string("https://files.quorbit.test/") + id + ".jpg"}};
}

// The amount is set to the price, not to quantity times price, so a total read from it would
// differ: c1 with quantity 2 at 1000.00 has amount 1000.00 but counts 2000. A null type leaves the
// key out altogether, which is how c8 in splitFixture() is made.
Json projectCost(const char* id, const Json& type, qint64 qty, const char* price) {
    Json line{{"id", id}, {"project_id", "p-201"}, {"item_id", std::string("pr-") + id}, {"item_name", id},
              {"qty", qty}, {"price", price}, {"amount", price}};
    if (!type.is_null()) line["type"] = type;
    return line;
}

// Category and type are set separately, as theSplit() needs documents that match on one and not on
// the other; createdAt decides the order in which they are listed.
Json projectDocument(const char* id, const char* category, const char* type, const char* createdAt) {
    return Json{{"id", id}, {"project_id", "p-201"}, {"category", category}, {"type", type},
                {"file", std::string("https://files.quorbit.test/") + id + ".pdf"}, {"created_at", createdAt}};
}

// The sample's direct project with `changes` laid over it ("<absent>" removes a key).
Json projectWith(const QString& id, const Json& changes) {
    // Starts from the sample's data for p-201, whatever id is asked for, so keys not named in
    // changes keep the sample's values. A value in changes replaces the old one as a whole: a new
    // images array takes the place of the old array and is not merged with it.
    Json data = sample::projectDetail("p-201")["data"];
    data["id"] = id.toStdString();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().is_string() && it.value() == "<absent>") data.erase(it.key());
        else data[it.key()] = it.value();
    }
    return data;
}

// The split fixture: pictures of every pair and of near misses, costs of every group, a direct
// lead with documents out of order.
Json splitFixture() {
    // The pictures t1 to rt1 and pi1 each belong to a list, and x1 to x3 must land in none: x1
    // spells the category Commissioning where ct1 and rt1 have Commisioning, x2 joins a timeline
    // category with a shipping sub-category, and x3 differs from pi1 in its type. Changing the
    // spelling in ct1 would make it miss its list just as x1 does. The values 12.5 and 15000000.00
    // test how fractions are cut.
    return Json{
        {"project_type", "Direct"},
        {"lead_type", "Direct"},
        {"total_final", "15000000.00"},
        {"flexilease_duration_year", 9},
        {"deposit_percent", "12.5"},
        {"deposit_min", "10"},
        {"surveyors", Json::array({{{"id", "s1"}, {"status", "Approved"}},
                                   {{"id", "s2"}, {"status", "Pending"}},
                                   {{"id", "s3"}, {"status", "Approved"}}})},
        {"engineers", Json::array({{{"id", "e1"}, {"type", "Lead Engineer"}},
                                   {{"id", "e2"}, {"type", "Engineer"}},
                                   {{"id", "e3"}, {"type", "Engineer"}}})},
        {"images", Json::array({projectPicture("t1", "Timeline", "Project Timeline Implementation"),
                                projectPicture("sh1", "Logistic", "Shipping"),
                                projectPicture("sh2", "Logistic", "Shipping"),
                                projectPicture("st1", "Logistic", "Stepping"),
                                projectPicture("ar1", "Logistic", "Arrival"),
                                projectPicture("in1", "Installation", "Installation"),
                                projectPicture("ct1", "Commisioning", "Commissioning Test"),
                                projectPicture("rt1", "Commisioning", "Running Test & Training"),
                                projectPicture("x1", "Commissioning", "Commissioning Test"),
                                projectPicture("x2", "Timeline", "Shipping"),
                                projectPicture("pi1", "Proposed Installation", "Any", "Installation"),
                                projectPicture("x3", "Proposed Installation", "Any", "Survey")})},
        {"costs", Json::array({projectCost("c1", "Harvest", 2, "1000.00"), projectCost("c2", "Standard Package", 1, "500"),
                               projectCost("c3", "Convert", 3, "10"), projectCost("c4", "Accessories", 1, "7"),
                               projectCost("c5", "Enjoy", 4, "5"), projectCost("c6", "Store", 1, "9"),
                               projectCost("c7", "Other", 2, "3"), projectCost("c8", nullptr, 1, "4"),
                               projectCost("c9", "Harvest", 1, "250")})}};
}

// Runs a task without a result to its end.
void runProjectTask(QCoro::Task<> task) {
    bool done = false;
    // Wraps the task so that its end can be seen in a flag. The lambda is kept in a variable
    // because a coroutine made from it reaches its captures through the lambda object, which must
    // outlive the coroutine; a temporary lambda would be gone after the first suspension.
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = runner();
    QVERIFY(qbtest::waitFor([&] { return done; }, 10000));
}

QStringList idsOf(const qb::RxRead<QList<CrmPicture>>& list) {
    QStringList out;
    for (const auto& p : list()) out << p.id.value_or("");
    return out;
}

template <class List>
QStringList costIds(const List& list) {
    QStringList out;
    for (const auto& line : list()) out << line.id;
    return out;
}

}  // namespace

class ProjectControllerTest : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;
    FakeBackend* backend() { return rig.backend; }

    void serveProject(const QString& id, const Json& data) {
        backend()->onJson("GET", "/api/v1/project/approved/" + id + "/show", sample::ok(data));
    }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void onInitAsksTheListThenTheRates_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("code");
        // These three roles are sent as admin and the ones in the next loop as customer, the empty
        // role included. The suffix does not decide: Sales Veltaro is admin while Engineer Veltaro
        // is customer.
        for (const char* r : {"Administrator", "Sales Veltaro", "Finance"}) QTest::newRow(r) << r << "admin";
        for (const char* r : {"Sales", "Engineer Veltaro", "Client", "Guest", ""})
            QTest::newRow(*r ? r : "none") << r << "customer";
    }
    // Opening the screen sends the list request first and the rate request second, so the last two
    // records are looked at and whatever came before them is left aside.
    void onInitAsksTheListThenTheRates() {
        QFETCH(QString, role);
        QFETCH(QString, code);
        if (role.isEmpty()) projectfixture::signInAs(QString(), QString());
        ProjectController* c = rig.open(role);
        // With an empty identity the screen is opened a second time. Going to /home first leaves
        // the project screen, clearing the records leaves those of the new opening alone, and the
        // controller is looked up again because the earlier pointer belongs to the screen that was
        // left.
        if (role.isEmpty()) {
            projectfixture::signInAs(QString(), QString());
            qb::Navigator::instance().offAllNamed("/home");
            backend()->clearRequests();
            qb::Navigator::instance().toNamed("/project");
            c = qb::Registry::instance().find<ProjectController>();
            QVERIFY(projectfixture::ProjectRig::idle(c));
        }
        QVERIFY(c);
        const auto& reqs = backend()->requests();
        QVERIFY(reqs.size() >= 2);
        const RecordedRequest list = reqs.at(reqs.size() - 2);
        QCOMPARE(list.path, QString("/api/v1/project/approved/index"));
        QStringList keys;
        for (const auto& item : list.queryItems) keys << item.first;
        // The parameters are compared as an ordered list, so a new, missing or moved one fails.
        // Both order parameters are sent even though they are empty.
        QCOMPARE(keys, (QStringList{"page", "q_paging", "q_role", "q_client_name", "q_order_type", "q_order_by",
                                    "q_project_no"}));
        QCOMPARE(list.queryValue("page"), QString("1"));
        QCOMPARE(list.queryValue("q_paging"), QString("50"));
        QCOMPARE(list.queryValue("q_role"), code);
        QCOMPARE(list.queryValue("q_order_type"), QString());
        QCOMPARE(list.queryValue("q_order_by"), QString());
        QCOMPARE(reqs.last().path, QString("/api/v1/flexilease_rate/index"));
        QCOMPARE(c->list().userRole(), role);
        QCOMPARE(c->idCreated()(), role.isEmpty() ? QString() : QString("1"));
        QCOMPARE(c->list().projectList.size(), qsizetype(2));
        QCOMPARE(c->controllerProject()->length(), 4);
        QCOMPARE(c->controllerSurvey()->length(), 3);
        QCOMPARE(c->controllerProposal()->length(), 4);
        QTRY_COMPARE(c->flexiLeaseRate().size(), qsizetype(7));
    }

    void searchGoesWholeAndPagesKeepIt() {
        ProjectController* c = rig.open(QStringLiteral("Finance"));
        // The spaces at both ends, the &, = and + and the accented letter would be lost or change
        // the query if the text were trimmed or not encoded. It must arrive unchanged under both
        // the client name and the project number.
        const QString text = QString::fromUtf8(" PR 7&x=1+é ");
        c->list().searchController.current()->setText(text);
        backend()->clearRequests();
        c->fetchWithPagination(3);
        QVERIFY(projectfixture::ProjectRig::idle(c));
        const RecordedRequest r = backend()->last();
        QCOMPARE(r.queryValue("page"), QString("3"));
        QCOMPARE(r.queryValue("q_client_name"), text);
        QCOMPARE(r.queryValue("q_project_no"), text);
        QCOMPARE(c->list().projectPage(), 3);
    }

    void aSlowEarlierPageNeverReplacesTheLatest() {
        ProjectController* c = rig.open();
        backend()->hold("GET", "/api/v1/project/approved/index");
        c->fetchWithPagination(2);
        // Waiting until page 2 is held fixes the positions: 0 is page 2 and 1 is page 3.
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        backend()->onJson("GET", "/api/v1/project/approved/index",
                          sample::ok(sample::page(Json::array({sample::projectDetail("p-202")["data"]}), "x")));
        c->fetchWithPagination(3);
        QTRY_COMPARE(backend()->heldCount(), qsizetype(2));
        // The later request is answered first and ends the loading state with one row, p-202.
        // Releasing page 2 afterwards must change nothing, which settle() gives it the chance to
        // do.
        backend()->release(1);
        QTRY_VERIFY(!c->list().isLoadingList());
        QCOMPARE(c->list().projectList.size(), qsizetype(1));
        backend()->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(c->list().projectList.size(), qsizetype(1));
        QCOMPARE(c->list().projectList.at(0).id.value_or(""), QString("p-202"));
    }

    void aRefusedListSaysSoOncePerCall() {
        // A back end started and deleted again leaves an address at which nothing listens, so
        // calls fail at the connection instead of getting an error reply.
        auto* gone = new FakeBackend;
        QVERIFY(gone->start());
        const QString base = gone->baseUrl();
        delete gone;
        // The address has to be in the environment and reloaded before the screen opens, since
        // opening sends the first requests.
        qputenv("QUORBIT_URL_APPS", base.toUtf8());
        ConfigEnvironments::reload();
        ProjectController* c = rig.open();
        QVERIFY(c);
        // One message for the list call although the rate call fails too; a second list call
        // brings the count to 2.
        QTRY_COMPARE(rig.snacks, QStringList{"An unknown network error has occurred"});
        c->fetchProjectList();
        QTRY_COMPARE(rig.snacks.size(), 2);
        // Rates and documents are silent.
        runProjectTask(c->fetchFlexileaseRate());
        runProjectTask(c->fetchDocumentList("p-201"));
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.snacks.size(), 2);
        QVERIFY(!c->list().isLoadingList());
    }

    // Loads one project made from splitFixture() and checks the lists and figures derived from it.
    // The documents come from a second address, asked for because the lead type is Direct, and
    // both replies have to be registered before the fetch.
    void theSplit() {
        ProjectController* c = rig.open();
        serveProject("p-201", projectWith("p-201", splitFixture()));
        backend()->onJson("GET", "/api/v1/lead/docs/p-201/index",
                          sample::ok(Json::array({projectDocument("q1", "Quotation", "Lead", "2026-01-01 08:00:00"),
                                                  projectDocument("q2", "Quotation", "Lead", "2026-03-01 08:00:00"),
                                                  projectDocument("q3", "Quotation", "Proposal", "2026-04-01 08:00:00"),
                                                  projectDocument("r1", "Engineering Report", "Proposal", "2026-02-01 08:00:00"),
                                                  projectDocument("r2", "Engineering Report", "Proposal", "2026-05-01 08:00:00")})));
        QVERIFY(awaitTask(c->fetchProjectDetail("p-201")));
        const ProjectStageImages& s = c->stages();
        QCOMPARE(idsOf(s.timelineImages), QStringList{"t1"});
        QCOMPARE(idsOf(s.shippingImages), (QStringList{"sh1", "sh2"}));
        QCOMPARE(idsOf(s.steppingImages), QStringList{"st1"});
        QCOMPARE(idsOf(s.arrivalImages), QStringList{"ar1"});
        QCOMPARE(idsOf(s.installationImages), QStringList{"in1"});
        QCOMPARE(idsOf(s.commissioningTestImages), QStringList{"ct1"});
        QCOMPARE(idsOf(s.runningTestImages), QStringList{"rt1"});
        QCOMPARE(idsOf(c->proposedInstallation()), QStringList{"pi1"});
        QCOMPARE(c->surveyorApproved()().size(), qsizetype(2));
        QCOMPARE(c->selectEngineerLead()().size(), qsizetype(1));
        QCOMPARE(c->selectEngineer()().size(), qsizetype(2));
        QCOMPARE(costIds(c->harvestCost()), (QStringList{"c1", "c9"}));
        // 2 times 1000 for c1 plus 1 times 250 for c9. The amount fields would have given 1250.
        QCOMPARE(c->totalAmountHarvest()(), std::int64_t(2250));
        QCOMPARE(costIds(c->standardCost()), QStringList{"c2"});
        QCOMPARE(c->totalAmountStandard()(), std::int64_t(500));
        QCOMPARE(c->totalAmountConvert()(), std::int64_t(30));
        QCOMPARE(c->totalAmountAccessories()(), std::int64_t(7));
        QCOMPARE(c->totalAmountEnjoy()(), std::int64_t(20));
        QCOMPARE(c->totalAmountStore()(), std::int64_t(9));
        // A cost without a type joins the Other group: c7 gives 2 times 3 and c8 gives 1 times 4,
        // together 10.
        QCOMPARE(costIds(c->otherCost()), (QStringList{"c7", "c8"}));
        QCOMPARE(c->totalAmountOther()(), std::int64_t(10));
        QCOMPARE(c->durationAdjustment()(), 9);
        QCOMPARE(c->depositAdjustment()(), 12);
        QCOMPARE(c->currentTotal()(), 0.0);
        // The text 15000000.00 loses its fraction and gets dots between groups of three digits.
        QCOMPARE(c->totalFinalPriceValue()(), QString("15.000.000"));
        QVERIFY(c->directProject()());
        QVERIFY(c->isProductDirect()());
        QStringList quotations, reports;
        for (const auto& d : c->quatationList()()) quotations << d.id.value_or("");
        for (const auto& d : c->engineerReportFile()()) reports << d.id.value_or("");
        // Newest first, although the reply has them oldest first. q3 is a quotation too, but its
        // type is Proposal instead of Lead, so it is left out.
        QCOMPARE(quotations, (QStringList{"q2", "q1"}));
        QCOMPARE(reports, (QStringList{"r2", "r1"}));
        QCOMPARE(c->projectDetail()().id.value_or(""), QString("p-201"));
        QVERIFY(!c->screen().isLoadingDetail());
    }

    // The deposit is the larger of percent and minimum, cut to a whole number: 12.5 against 10
    // gives 12, 5 against 10 gives 10. The last row tells cutting from rounding, as 9.99 gives 9
    // and not 10.
    void theDepositRule_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<int>("deposit");
        QTest::newRow("above") << "12.5" << "10" << 12;
        QTest::newRow("below") << "5" << "10" << 10;
        QTest::newRow("equal") << "10" << "10" << 10;
        QTest::newRow("cut") << "9.99" << "5" << 9;
    }
    void theDepositRule() {
        QFETCH(QString, percent);
        QFETCH(QString, minimum);
        QFETCH(int, deposit);
        ProjectController* c = rig.open();
        serveProject("p-201", projectWith("p-201", Json{{"deposit_percent", percent.toStdString()},
                                                        {"deposit_min", minimum.toStdString()}}));
        QVERIFY(awaitTask(c->fetchProjectDetail("p-201")));
        QCOMPARE(c->depositAdjustment()(), deposit);
    }

    // Two decisions with different defaults. Without a lead type the project counts as a direct
    // product, yet its documents are not asked for; they are loaded when the type is given as
    // Direct.
    void theLeadTypeDecidesProductAndDocuments_data() {
        QTest::addColumn<Json>("leadType");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("documentLoads");
        QTest::newRow("indirect") << Json("Indirect") << false << 0;
        QTest::newRow("direct") << Json("Direct") << true << 1;
        QTest::newRow("absent") << Json("<absent>") << true << 0;
    }
    void theLeadTypeDecidesProductAndDocuments() {
        QFETCH(Json, leadType);
        QFETCH(bool, direct);
        QFETCH(int, documentLoads);
        ProjectController* c = rig.open();
        serveProject("p-201", projectWith("p-201", Json{{"lead_type", leadType}}));
        backend()->clearRequests();
        QVERIFY(awaitTask(c->fetchProjectDetail("p-201")));
        QCOMPARE(c->isProductDirect()(), direct);
        QCOMPARE(backend()->requestsTo("/api/v1/lead/docs/p-201/index").size(), qsizetype(documentLoads));
    }

    // A, then B without years, then C refused or undecodable as a card opens it.
    void nothingOfAnEarlierProjectSurvives_data() {
        QTest::addColumn<Json>("third");
        QTest::newRow("refused") << Json{{"status", false}, {"message", "No"}};
        // The data is the sample's but for one cost priced 250.50. Prices such as 1000.00 in
        // splitFixture() are read, so it is the real fraction that makes this reply undecodable.
        QTest::newRow("undecodable") << sample::ok(projectWith("p-202", Json{{"costs", Json::array({projectCost("z", "Harvest", 1, "250.50")})}}));
    }
    // Project A fills the lists, B has to replace or empty them, and C fails and must leave B as
    // it was. The quotation count of 1 before B shows that there was something to lose.
    void nothingOfAnEarlierProjectSurvives() {
        QFETCH(Json, third);
        ProjectController* c = rig.open();
        serveProject("p-201", projectWith("p-201", splitFixture()));
        backend()->onJson("GET", "/api/v1/lead/docs/p-201/index",
                          sample::ok(Json::array({projectDocument("q1", "Quotation", "Lead", "2026-01-01 08:00:00")})));
        QVERIFY(awaitTask(c->fetchProjectDetail("p-201")));
        QCOMPARE(c->quatationList()().size(), qsizetype(1));
        // B lacks the duration and has an Indirect lead. What it does not name, such as the costs
        // and engineers, comes from the sample, hence the single engineer and cost pc-1 expected
        // below.
        const Json b = projectWith("p-202", Json{{"flexilease_duration_year", "<absent>"},
                                                 {"lead_type", "Indirect"},
                                                 {"images", Json::array({projectPicture("bt", "Timeline", "Project Timeline Implementation"),
                                                                         projectPicture("bs", "Logistic", "Shipping")})}});
        serveProject("p-202", b);
        QVERIFY(awaitTask(c->fetchProjectDetail("p-202")));
        auto checkB = [&] {
            QCOMPARE(c->projectDetail()().id.value_or(""), QString("p-202"));
            QCOMPARE(idsOf(c->stages().timelineImages), QStringList{"bt"});
            QCOMPARE(c->stages().shippingImages.size(), qsizetype(0));
            QCOMPARE(c->stages().commissioningTestImages.size(), qsizetype(0));
            QCOMPARE(c->surveyorApproved()().size(), qsizetype(0));
            QCOMPARE(c->selectEngineer()().size(), qsizetype(1));
            QCOMPARE(costIds(c->harvestCost()), QStringList{"pc-1"});
            QCOMPARE(c->otherCost()().size(), qsizetype(0));
            // A's 9 years must not remain when B has no duration; 20 is expected in that case.
            QCOMPARE(c->durationAdjustment()(), 20);
            QCOMPARE(c->depositAdjustment()(), 20);
            QCOMPARE(c->totalFinalPriceValue()(), QString());
            // An Indirect lead loads no documents, so A's quotation has to be cleared by the
            // project load itself.
            QCOMPARE(c->quatationList()().size(), qsizetype(0));
            QVERIFY(!c->screen().isLoadingDetail());
        };
        checkB();
        // C as a card opens it: the list's first row, answered badly.
        const Json row{{"id", "p-203"}, {"project_no", "PRJ/2026/203"}, {"status", "Project"}};
        // The list is loaded again so that row 0 is p-203, the project openProjectRow(0) will ask
        // for.
        backend()->onJson("GET", "/api/v1/project/approved/index", sample::ok(sample::page(Json::array({row}), "x")));
        runProjectTask(c->fetchProjectList());
        backend()->onJson("GET", "/api/v1/project/approved/p-203/show", third);
        // Known values put in place beforehand: after the failed opening the id must still be
        // p-202 and not the card's p-203.
        c->open().projectId.set(c->open().ticket(), "p-202");
        c->open().statusSub.set(c->open().ticket(), "Installation");
        rig.snacks.clear();
        runProjectTask(c->openProjectRow(0));
        checkB();
        QCOMPARE(c->open().projectId(), QString("p-202"));
        // No dialog may open when a card's project could not be loaded; a link behaves
        // differently, see theProjectReportLink().
        QVERIFY(projectfixture::projectTileTexts().isEmpty());
        QVERIFY(qbtest::settle());
        // At most the service's own text for a reply it could not read; nothing of the controller's.
        QVERIFY(rig.snacks.size() <= 1);
        for (const QString& text : rig.snacks) QCOMPARE(text, QString("An unknown network error has occurred"));
    }

    // Four stages count 25 each. A logistic part is worth a third of its stage and a commissioning
    // part a half, and the sum is cut to a whole number: 25 / 3 gives 8, 25 / 2 gives 12. The cut
    // comes after adding, since three logistic parts give 25 and not 24, and 25 + 25 + 8.33 gives
    // 58.
    void countPercent_data() {
        QTest::addColumn<Json>("pictures");
        QTest::addColumn<QString>("percent");
        auto pic = [](const char* category, const char* sub) { return projectPicture("p", category, sub); };
        QTest::newRow("none") << Json::array() << "0";
        // A timeline picture counts by its category whatever the sub-category; the last row shows
        // Installation counting by its sub-category under another category.
        QTest::newRow("timeline") << Json::array({pic("Timeline", "Whatever")}) << "25";
        QTest::newRow("shipping") << Json::array({pic("Logistic", "Shipping")}) << "8";
        QTest::newRow("three logistic")
            << Json::array({pic("Logistic", "Shipping"), pic("Logistic", "Stepping"), pic("Logistic", "Arrival")}) << "25";
        QTest::newRow("commissioning test") << Json::array({pic("Commisioning", "Commissioning Test")}) << "12";
        QTest::newRow("timeline installation shipping")
            << Json::array({pic("Timeline", "x"), pic("Installation", "Installation"), pic("Logistic", "Shipping")}) << "58";
        Json all = Json::array();
        // Built from the table of sections, so a changed spelling there is followed here. The
        // temporary UTF-8 arrays live until the call to pic() has returned, and by then
        // projectPicture() has copied the text into Json.
        for (const auto& s : projectstages::kSections)
            all.push_back(pic(QString::fromUtf16(s.category).toUtf8().constData(),
                              QString::fromUtf16(s.categorySub).toUtf8().constData()));
        QTest::newRow("all seven") << all << "100";
        QTest::newRow("installation anywhere") << Json::array({pic("Other", "Installation")}) << "25";
    }
    void countPercent() {
        QFETCH(Json, pictures);
        QFETCH(QString, percent);
        Json row{{"id", "r"}, {"images", pictures}};
        const auto datum = qb::fromJson<project::project_list::Datum>(row);
        QVERIFY(datum);
        QCOMPARE(ProjectController::countPercent(datum->images), percent);
    }

    // The sub-number appears in the title and is left out of the heading. An empty value, the text
    // "null" and an absent key count alike as no sub-number. Without an address the sub-number is
    // dropped from the title as well: PR-7, not PR-7-2.
    void titles_data() {
        QTest::addColumn<Json>("sub");
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::newRow("sub") << Json("2") << true << "PR-7-2 Home" << "PR-7 Home";
        QTest::newRow("empty sub") << Json("") << true << "PR-7 Home" << "PR-7 Home";
        QTest::newRow("null text") << Json("null") << true << "PR-7 Home" << "PR-7 Home";
        QTest::newRow("absent sub") << Json("<absent>") << true << "PR-7 Home" << "PR-7 Home";
        QTest::newRow("no address") << Json("2") << false << "PR-7" << "PR-7";
    }
    void titles() {
        QFETCH(Json, sub);
        QFETCH(bool, site);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        Json row{{"id", "r"}, {"project_no", "PR-7"}};
        if (!sub.is_string() || sub != "<absent>") row["project_sub"] = sub;
        if (site) row["contact_address"] = Json{{"id", "a"}, {"name", "Home"}};
        const auto datum = qb::fromJson<project::project_list::Datum>(row);
        QVERIFY(datum);
        QCOMPARE(projecttitle::title(*datum), title);
        QCOMPARE(projecttitle::title(*datum, false), heading);
    }

    void withoutArgumentsNothingOpens() {
        ProjectController* c = rig.open();
        QCOMPARE(c->screen().isNotif(), QString());
        QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/home", "/project"}));
        QVERIFY(projectfixture::projectTileTexts().isEmpty());
        QVERIFY(backend()->requestsTo("/api/v1/project/approved/p-201/show").isEmpty());
    }

    // A link of kind Lead copies its arguments into the controller and stops there: no dialog and
    // no project load. The kind is awaited first and the loop settled afterwards, so that a late
    // dialog would be noticed.
    void aLeadLinkFillsTheFieldsOnly() {
        const QVariantMap args{{"isNotif", "Lead"}, {"projectId", "p-201"}, {"statusSub", "Survey"},
                               {"isStatusCRM", "Lead"}, {"name", "PRJ/2026/201 Villa"}};
        ProjectController* c = rig.open(QStringLiteral("Administrator"), args);
        QTRY_COMPARE(c->screen().isNotif(), QString("Lead"));
        QCOMPARE(c->open().projectId(), QString("p-201"));
        QCOMPARE(c->statusSub()(), QString("Survey"));
        QCOMPARE(c->isStatusCRM()(), QString("Lead"));
        QCOMPARE(c->screen().notifTitle(), QString("PRJ/2026/201 Villa"));
        QVERIFY(qbtest::settle());
        QVERIFY(projectfixture::projectTileTexts().isEmpty());
        QVERIFY(backend()->requestsTo("/api/v1/project/approved/p-201/show").isEmpty());
    }

    void theProjectReportLink_data() {
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("entry");
        for (const char* e : {"Survey Report", "Proposal Report", "Project Report"}) {
            QTest::newRow(qPrintable(QString("loaded, ") + e)) << true << e;
            QTest::newRow(qPrintable(QString("failed, ") + e)) << false << e;
        }
    }
    // A project report link opens the dialog even if the project cannot be loaded. The heading is
    // the name given in the link, so it does not depend on the load; whether projectDetail has an
    // id tells the two cases apart.
    void theProjectReportLink() {
        QFETCH(bool, loads);
        QFETCH(QString, entry);
        // Must precede the opening, which starts the load; the 500 takes the place of the normal
        // reply.
        if (!loads) backend()->onJson("GET", "/api/v1/project/approved/p-201/show", Json::object(), 500);
        const QVariantMap args{{"isNotif", "Project Report"}, {"projectId", "p-201"}, {"statusSub", "Installation"},
                               {"isStatusCRM", "Project"}, {"name", "PRJ/2026/201 Villa Ubud Hijau"}};
        ProjectController* c = rig.open(QStringLiteral("Administrator"), args);
        auto& nav = qb::Navigator::instance();
        QTRY_COMPARE(projectfixture::projectTileTexts(), (QStringList{"Survey Report", "Proposal Report", "Project Report"}));
        QCOMPARE(projectfixture::projectDialogHeading(), QString("PRJ/2026/201 Villa Ubud Hijau"));
        QCOMPARE(c->projectDetail()().id.has_value(), loads);
        // The link's project, stage and kind, also once its project has opened.
        QCOMPARE(c->open().projectId(), QString("p-201"));
        QCOMPARE(c->statusSub()(), QString("Installation"));
        QCOMPARE(c->isStatusCRM()(), QString("Project"));
        QVERIFY(projectfixture::tapProjectTile(entry));
        QWidget* page = nullptr;
        // Right after the tap the dialog can still be the current widget, so the wait goes on
        // until one of the three report pages is on top.
        QTRY_VERIFY((page = nav.currentWidget()) && page->objectName() != "confirmationDialog" &&
                    (dynamic_cast<SurveyReportDetail*>(page) || dynamic_cast<ProposalReport*>(page) ||
                     dynamic_cast<ProjectDetailReport*>(page)));
        if (entry == "Survey Report") QCOMPARE(dynamic_cast<SurveyReportDetail*>(page)->appBarTitle(), QString("Project / Survey Report"));
        if (entry == "Proposal Report") QVERIFY(dynamic_cast<ProposalReport*>(page));
        if (entry == "Project Report") {
            QCOMPARE(dynamic_cast<ProjectDetailReport*>(page)->appBarTitle(), QString("Project Report"));
            QCOMPARE(dynamic_cast<ProjectDetailReport*>(page)->controller(), c);
        }
        QCOMPARE(nav.stackNames().mid(0, 2), (QStringList{"/home", "/project"}));
        // Going back from a report reached by link leaves the project list too and ends at /home;
        // in aCardOpensItsReports() the same step returns to the list.
        nav.pop();
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
    }

    // A card: the project loaded, then the dialog headed by number and site; a page opened
    // from it returns to the list.
    void aCardOpensItsReports() {
        ProjectController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        // Copied by value, as the expectations below are taken from the row after it has been
        // opened.
        const auto row = c->list().projectList.at(0);
        runProjectTask(c->openProjectRow(0));
        QTRY_COMPARE(projectfixture::projectTileTexts(), (QStringList{"Survey Report", "Proposal Report", "Project Report"}));
        QCOMPARE(projectfixture::projectDialogHeading(), projecttitle::title(row, false));
        QCOMPARE(c->open().projectId(), row.id.value_or(""));
        QCOMPARE(c->statusSub()(), row.statusSub.value_or(""));
        QCOMPARE(c->isStatusCRM()(), QString("Project"));
        QVERIFY(projectfixture::tapProjectTile("Survey Report"));
        QTRY_VERIFY(dynamic_cast<SurveyReportDetail*>(nav.currentWidget()));
        QCOMPARE(dynamic_cast<SurveyReportDetail*>(nav.currentWidget())->appBarTitle(), QString("Project / Survey Report"));
        nav.pop();
        QTRY_COMPARE(nav.stackNames(), (QStringList{"/home", "/project"}));
    }
};

QB_TEST(ProjectControllerTest)
#include "project_controller_test.moc"
