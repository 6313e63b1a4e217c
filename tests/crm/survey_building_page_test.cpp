// The building survey page in both variants: the category cards and their rings, the stage
// labels, the card taps and what they wait for, the pencil and the rename and removal dialogs,
// the band and header of the twin.
#include "patience.h"
#include "await_task.h"
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "datalayers/models/crm/building_detail.h"
#include "infrastructure/component/atom/loading/progress_ring.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_image_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/card_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_calculation_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_image_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_other_image_view.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_sub_categories.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace crmfixture;

namespace {

// Exercises the building survey page against scripted replies, both as the editable page on the
// CRM controller and as the report twin on a host. Helpers sign in user 7, put lead 104 in a
// chosen stage, script the replies for building "b1" and push the page once its data is in. The
// tests then click cards and dialog buttons and read the outcome from the navigator's current
// widget, the recorded requests and the collected snack messages. Replies have to be scripted
// before the step that asks for them, and the twin tests mostly use a stub host that needs no back
// end.
const QString kBpageApi = "/api/v1/lead/";

Json bpageOk(Json data) { return crm_samples::envelope(true, "OK", std::move(data)); }

// A building of lead 104 whose pictures fill the sub-categories `rows`, created by user `creator`.
Json bpageBuilding(const QString& name, const QList<int>& rows, const char* creator = "7") {
    // Each entry of `rows` is an index into the sub-category table and must be within it. One
    // picture is made per entry, with ids counting from "1": {1, 5} gives picture "1" in row 1 and
    // picture "2" in row 5.
    Json images = Json::array();
    int n = 0;
    for (int r : rows)
        images.push_back(Json{{"id", std::to_string(++n)},
                              {"category", crmsurvey::surveySubCategories[r].category.toString().toStdString()},
                              {"category_sub", crmsurvey::surveySubCategories[r].categorySub.toString().toStdString()},
                              {"image", "https://files.example/p.jpg"}});
    // The default creator "7" is the user that openLead signs in, so the building counts as the
    // user's own unless a test says otherwise. The project part supplies the band text "LD-0104 PT
    // Surya".
    return Json{{"id", "b1"},
                {"name", name.toStdString()},
                {"created_by", creator},
                {"images", images},
                {"project", {{"status", "Lead"}, {"lead_no", "LD-0104"}, {"client_name", "PT Surya"}}}};
}

// Reads the ring texts in the order of the page's cards, so an expected list has to follow that
// same order.
QStringList bpageLabels(SurveyBuildingPage* page) {
    QStringList out;
    for (CardCategory* c : page->cards()) out << c->ring()->label()->text();
    return out;
}

// The title must match exactly; null comes back when no card has it.
CardCategory* bpageCard(SurveyBuildingPage* page, const QString& title) {
    for (CardCategory* c : page->cards())
        if (c->title() == title) return c;
    return nullptr;
}

QWidget* bpageCurrent() { return qb::Navigator::instance().currentWidget(); }

// An open dialog is the navigator's current widget too, so this searches the dialog while one is
// open and the page otherwise.
QAbstractButton* bpageButton(const char* name) { return bpageCurrent()->findChild<QAbstractButton*>(name); }

}  // namespace

class SurveyBuildingPageTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Borrowed from the rig and taken anew in init for each row; it is not deleted here.
    FakeBackend* backend = nullptr;

    // The CRM controller on lead 104's building "b1" in `stage`, signed in as user 7.
    CrmController* openLead(const QString& stage, const Json& building = bpageBuilding("Gedung Utama", {})) {
        // The user id has to be "7" for the pencil tests, because the page compares it with the
        // building's creator.
        signIn("Sales", "7");
        CrmController* c = rig.openCrm("Sales");
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        // Answers are scripted before any page opens the building. Tests may replace one later:
        // the calculation and "Others" tests do so to get bad roofs, an error status or a slow
        // reply.
        backend->onJson("GET", kBpageApi + "building/104/b1/show", bpageOk(building));
        backend->onJson("GET", kBpageApi + "others/104/b1", bpageOk(Json::array()));
        backend->onJson("GET", kBpageApi + "calculation/104/b1", bpageOk(nullptr));
        backend->onJson("GET", kBpageApi + "building/104/index", bpageOk(Json{{"data", Json::array()}}));
        return c;
    }
    // The editable page pushed once the building's three loads are in.
    SurveyPictureDetailView* pushEditable(CrmController* c) {
        c->openBuilding("b1");
        // Waits for the building detail only, recognised by its name having a value. On a timeout
        // the result is null, which callers check with QVERIFY before they touch the page.
        if (!qbtest::waitFor([c] { return c->survey().buildingDetail().name.has_value(); }, 5000)) return nullptr;
        qb::Navigator::instance().pushPage([c] { return new SurveyPictureDetailView(c, "Lead Survey"); });
        return qobject_cast<SurveyPictureDetailView*>(bpageCurrent());
    }
    // The edit dialog of a page in "Survey" whose building the signed-in user created.
    SurveyPictureDetailView* openEditDialog(CrmController*& c) {
        // The controller goes back through the reference parameter, because the return value is
        // the page. Stage "Survey" and the default creator "7" are what make the pencil appear.
        c = openLead("Survey");
        SurveyPictureDetailView* page = pushEditable(c);
        if (!page || !page->pencil()) return nullptr;
        // After this click the edit dialog is the current widget while the returned page lies
        // below it. Tests therefore look up dialog fields through bpageCurrent and building labels
        // through the page.
        QTest::mouseClick(page->pencil(), Qt::LeftButton);
        return page;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        // The rig starts before its back end pointer is copied; a failure here ends init, so the
        // row does not run on a half-built setup.
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    // ---- the card ----

    void rings_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("fraction");
        QTest::newRow("0.0") << "0.0" << "0%" << 0.0;
        QTest::newRow("75.0") << "75.0" << "75%" << 0.75;
        QTest::newRow("100.0") << "100.0" << "100%" << 1.0;
        // With no percent text the label is just the sign, and the ring has to fall back to 0
        // instead of failing on the conversion.
        QTest::newRow("empty") << "" << "%" << 0.0;
    }
    void rings() {
        QFETCH(QString, percent);
        QFETCH(QString, label);
        QFETCH(double, fraction);
        int taps = 0;
        // The card takes its percent as text with one decimal. The label drops the ".0" and the
        // ring gets the hundredth part: "75.0" shows "75%" and a value of 0.75.
        CardCategory card([&taps] { ++taps; }, "Outside", percent);
        QCOMPARE(card.ring()->label()->text(), label);
        QCOMPARE(card.ring()->value(), fraction);
        QCOMPARE(card.ring()->arcColor(), KitColor::successGreen);
        QCOMPARE(card.ring()->width(), 50);
        // The card is never shown, so it needs an explicit size. At 300 wide, x 30 falls on the
        // title and x 270 on the 50 wide ring at the right.
        card.resize(300, 80);
        // A press anywhere on the card runs its action: over the title and over the ring.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, 40));
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(270, 40));
        QCOMPARE(taps, 2);
    }

    // Whole numbers must keep one decimal, the form that the card's constructor is given in the
    // ring rows: 25 becomes "25.0".
    void percentTexts() {
        QCOMPARE(CardCategory::percentText(25), QString("25.0"));
        QCOMPARE(CardCategory::percentText(0), QString("0.0"));
        QCOMPARE(CardCategory::percentText(12.5), QString("12.5"));
    }

    // ---- the stage labels ----

    void stageLabels_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("label");
        QTest::newRow("Survey") << "Survey" << "Lead Survey";
        QTest::newRow("Proposal") << "Proposal" << "Lead Proposal";
        QTest::newRow("Commission") << "Commission" << "Lead Commission";
        QTest::newRow("Offer") << "Offer" << "Bid Offer";
        QTest::newRow("Proposal Revision") << "Proposal Revision" << "Proposal Revision";
        QTest::newRow("Commission Revision") << "Commission Revision" << "Commission Revision";
        QTest::newRow("Approval") << "Approval" << "Bid Approval";
        // From here on the rows share the fallback "Project": a stage without a label of its own
        // gets it, and so does an empty stage. The two revision stages above keep their own names
        // instead.
        QTest::newRow("Draft") << "Draft" << "Project";
        QTest::newRow("Sales Revision") << "Sales Revision" << "Project";
        QTest::newRow("Approved") << "Approved" << "Project";
        QTest::newRow("empty") << "" << "Project";
    }
    void stageLabels() {
        QFETCH(QString, stage);
        QFETCH(QString, label);
        QCOMPARE(crmopen::stageTitle(stage), label);
    }

    // ---- percentages ----

    // "Draft": 0% everywhere, no pencil, and the category pages get the label "Project".
    void draftLead() {
        // Four rows have pictures and the creator is the signed-in user, so neither missing
        // pictures nor a foreign creator explains the zeros and the absent pencil; the stage does.
        CrmController* c = openLead("Draft", bpageBuilding("Gedung Utama", {0, 5, 6, 7}));
        SurveyPictureDetailView* page = pushEditable(c);
        QVERIFY(page);
        QCOMPARE(bpageLabels(page), QStringList({"0%", "0%", "0%", "0%", "0%"}));
        QVERIFY(!page->pencil());
        QTest::mouseClick(bpageCard(page, "Others"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<SurveyPictureOtherImageView*>(bpageCurrent()));
        // The page was pushed with the title "Lead Survey", yet the next header starts with
        // "Project". The label for the category page is thus worked out from the stage and not
        // handed on from this page.
        QCOMPARE(qobject_cast<SurveyPictureOtherImageView*>(bpageCurrent())->appBar()->titleLabel()->text(),
                 QString("Project / Survey Result / Others"));
    }

    // "Survey": one of four outside lists and three of five electrical lists filled.
    void surveyLead() {
        // One picture falls in an outside row and three in electrical rows. That gives 1 / 4 = 25%
        // and 3 / 5 = 60%, while the other cards stay at 0%.
        CrmController* c = openLead("Survey", bpageBuilding("Gedung Utama", {1, 5, 7, 9}));
        SurveyPictureDetailView* page = pushEditable(c);
        QVERIFY(page);
        QTRY_COMPARE(bpageLabels(page), QStringList({"25%", "0%", "60%", "0%", "0%"}));
        QCOMPARE(bpageCard(page, "Outside")->ring()->value(), 0.25);
        QCOMPARE(bpageCard(page, "Electrical")->ring()->value(), 0.6);
        QCOMPARE(page->appBarTitle(), QString("Lead Survey / Survey Result"));
        QCOMPARE(page->findChild<QLabel*>("buildingName")->text(), QString("Gedung Utama"));
        QCOMPARE(page->findChild<QLabel*>("buildingBandRecord")->text(), QString("LD-0104 PT Surya"));
    }

    // A twin on a host in "Offer": 100% everywhere, no pencil.
    void twinInOffer() {
        BuildingReportTestHost h;
        h.stage = "Offer";
        h.userId = "7";
        // The creator equals the host's user, so the missing pencil below is not caused by a
        // different creator.
        crm::building_detail::BuildingDetail b;
        b.createdBy = "7";
        h.building = b;
        SurveyPictureDetailReportView page(h, "Bid Offer");
        QCOMPARE(bpageLabels(&page), QStringList({"100%", "100%", "100%", "100%", "100%"}));
        QVERIFY(!page.pencil());
        // The page follows its host.
        h.outside = 75;
        // The page object is the same as before. Changing the host's outside value to 75 must
        // reach the first card at once, without an event loop turn or a rebuild by the caller.
        QCOMPARE(bpageLabels(&page).first(), QString("75%"));
    }

    // ---- header and band ----

    void headers_data() {
        QTest::addColumn<bool>("twin");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::newRow("twin") << true << "Bid Offer" << "Bid Offer / Survey Result";
        // With an empty title the separator goes too, so the header does not begin with " / ".
        QTest::newRow("twin without title") << true << "" << "Survey Result";
        QTest::newRow("editable") << false << "Lead Survey" << "Lead Survey / Survey Result";
    }
    void headers() {
        QFETCH(bool, twin);
        QFETCH(QString, title);
        QFETCH(QString, header);
        // The header is a function of title and variant alone, so no page or host is needed here.
        QCOMPARE(SurveyBuildingPage::headerTitle(title, twin ? SurveyBuildingPage::Variant::Report
                                                             : SurveyBuildingPage::Variant::Editable),
                 header);
    }

    void bands_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("twin");
        QTest::addColumn<QString>("editable");
        // Only a version above 1 is written out on the twin: 2 adds "v2" after the number, while 1
        // leaves the line as it is without a version.
        QTest::newRow("version 2") << 2 << "BD-0007 v2 PT Surya" << "BD-0007 PT Surya";
        QTest::newRow("version 1") << 1 << "BD-0007 PT Surya" << "BD-0007 PT Surya";
        // -1 stands for no version at all; the test then leaves the optional field unset.
        QTest::newRow("no version") << -1 << "BD-0007 PT Surya" << "BD-0007 PT Surya";
    }
    // The version only on the twin; the address on one line on both.
    void bands() {
        QFETCH(int, version);
        QFETCH(QString, twin);
        QFETCH(QString, editable);
        BuildingReportTestHost h;
        h.stage = "Offer";
        crm::building_detail::BuildingDetail b;
        // The project is an optional part and has to be created before its fields can be written.
        b.project.emplace();
        b.project->status = "Bid";
        b.project->bidNo = Json("BD-0007");
        b.project->clientName = "PT Surya";
        // Row "no version" skips this line, which tests an absent value as distinct from version
        // 1.
        if (version >= 0) b.project->bidVersion = version;
        h.building = b;
        bid::BidDetailRecord record;
        record.contactAddress.emplace();
        record.contactAddress->name = "Gudang";
        // The line break must turn into a space, because the band shows the address on one line:
        // "Gudang - Jl. Industri 5 Bekasi".
        record.contactAddress->address = "Jl. Industri 5\nBekasi";
        h.bid = record;
        SurveyPictureDetailReportView page(h, "Bid Offer");
        QCOMPARE(page.findChild<QLabel*>("buildingBandRecord")->text(), twin);
        QCOMPARE(page.findChild<QLabel*>("buildingBandAddress")->text(), QString("Gudang - Jl. Industri 5 Bekasi"));
        // The editable rule is applied to the same host and data, so a difference from the twin's
        // line can come only from the rule.
        QCOMPARE(buildingband::recordLine(h, buildingband::RecordRule::Editable), editable);
    }

    // ---- taps ----

    void othersTap_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("answered") << 200;
        QTest::newRow("failed") << 500;
    }
    // "Others" waits for the subjects (here 500 ms) and pushes after a failed load too.
    void othersTap() {
        QFETCH(int, status);
        CrmController* c = openLead("Survey");
        SurveyPictureDetailView* page = pushEditable(c);
        QVERIFY(page);
        // Replaced only after the page is up, so the delay and the error status hit the load
        // started by the tap and not the one made while opening the building.
        backend->on("GET", kBpageApi + "others/104/b1", ScriptedReply::json(bpageOk(Json::array()), status, 500));
        // Drops the requests from opening the building, so the count of 1 below belongs to the tap
        // alone.
        backend->clearRequests();
        QTest::mouseClick(bpageCard(page, "Others"), Qt::LeftButton);
        QCOMPARE(c->survey().nameCategorySurvey(), QString("Others"));
        QCOMPARE(bpageCurrent(), page);
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kBpageApi + "others/104/b1").size(), 1, 5000);
        // The request has reached the back end but its reply is still held, so the page must not
        // have changed yet. This is what tells waiting apart from pushing straight away.
        QCOMPARE(bpageCurrent(), page);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SurveyPictureOtherImageView*>(bpageCurrent()), 5000);
    }

    void pictureTaps_data() {
        QTest::addColumn<QString>("category");
        QTest::newRow("Outside") << "Outside";
        QTest::newRow("Inside") << "Inside";
        QTest::newRow("Electrical") << "Electrical";
    }
    // The editable page starts the building's reload and pushes at once, before the reply; the
    // twin reloads nothing.
    void pictureTaps() {
        QFETCH(QString, category);
        CrmController* c = openLead("Survey");
        SurveyPictureDetailView* page = pushEditable(c);
        QVERIFY(page);
        const QString show = kBpageApi + "building/104/b1/show";
        // The held reply is what makes the next check meaningful: the picture page must be current
        // right after the click, when the building cannot have been reloaded yet.
        backend->on("GET", show, ScriptedReply::json(bpageOk(bpageBuilding("Gedung Utama", {})), 200, 500));
        backend->clearRequests();
        QTest::mouseClick(bpageCard(page, category), Qt::LeftButton);
        QVERIFY(qobject_cast<SurveyPictureDetailImageView*>(bpageCurrent()));
        QCOMPARE(c->survey().nameCategorySurvey(), category);
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(show).size(), 1, 5000);
        qb::Navigator::instance().pop();

        // The twin keeps working on this host, so the host is declared before the page is pushed
        // and the page is popped before the host goes out of scope.
        BuildingReportTestHost h;
        h.stage = "Offer";
        qb::Navigator::instance().pushPage([&h] { return new SurveyPictureDetailReportView(h, "Bid Offer"); });
        auto* twin = qobject_cast<SurveyPictureDetailReportView*>(bpageCurrent());
        QTest::mouseClick(bpageCard(twin, category), Qt::LeftButton);
        QVERIFY(qobject_cast<SurveyPictureDetailImageReportView*>(bpageCurrent()));
        QCOMPARE(h.category(), category);
        // The host records the loads asked of it; an empty record shows that the tap only set the
        // category and pushed the page.
        QVERIFY(h.calls.isEmpty());
        qb::Navigator::instance().pop();
    }

    // "Calculation": the totals zeroed, the load awaited, the totals run, edit mode left, then the
    // page pushed.
    void calculationTap() {
        BuildingReportTestHost h;
        h.stage = "Survey";
        // Odd starting totals serve as a mark. The host notes them when the calculation is loaded,
        // so "calculation totals 999 9" proves they were still untouched at that moment.
        h.totalWp = 999;
        h.totalPieces = 9;
        // The dot in "1.000" is a thousands separator: 550 x 10 = 5500 and 1000 x 2 = 2000,
        // together 7500. Read as a decimal point it would give 5502.
        h.nextRoofs = {{"550", "10"}, {"1.000", "2"}};
        qb::Navigator::instance().pushPage([&h] { return new SurveyPictureDetailReportView(h, "Lead Survey"); });
        auto* page = qobject_cast<SurveyPictureDetailReportView*>(bpageCurrent());
        QTest::mouseClick(bpageCard(page, "Calculation"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<SurveyCalculationReportView*>(bpageCurrent()));
        // The totals stay until the calculation is in, then they are summed again.
        QCOMPARE(h.calls, QStringList({"calculation totals 999 9", "calculateTotal"}));
        QCOMPARE(h.totalWp(), 7500.0);
        QVERIFY(!h.editing());
        QCOMPARE(h.category(), QString("Calculation"));
    }

    // A roof value that is no number still opens the page, with the roofs summed before it.
    void calculationWithABadRoof() {
        CrmController* c = openLead("Survey");
        // The first roof adds 550 x 10 = 5500. The second has no readable wattage and adds
        // nothing, so the total stays at 5500.
        Json roofs = Json::array({Json{{"id", "r1"}, {"wp", "550"}, {"pcs", "10"}},
                                  Json{{"id", "r2"}, {"wp", "abc"}, {"pcs", "2"}}});
        // Has to replace the empty calculation from openLead before the building is opened.
        backend->onJson("GET", kBpageApi + "calculation/104/b1",
                        bpageOk(Json{{"id", "c1"}, {"roofs", roofs}, {"cables", Json::array()}, {"images", Json::array()}}));
        SurveyPictureDetailView* page = pushEditable(c);
        QVERIFY(page);
        // Edit mode is switched on first, so the later check shows that the tap turned it off.
        c->shared().isEdit = true;
        QTest::mouseClick(bpageCard(page, "Calculation"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<SurveyCalculationView*>(bpageCurrent()));
        QCOMPARE(c->survey().totalPvPanel(), 5500.0);
        QVERIFY(!c->shared().isEdit());
    }

    // ---- the pencil ----

    void pencil_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("shown");
        // Only the first row meets both conditions, stage "Survey" and the user's own building.
        // Each later row breaks one of them.
        QTest::newRow("creator in Survey") << "Survey" << "7" << true;
        QTest::newRow("another user in Survey") << "Survey" << "5" << false;
        QTest::newRow("creator in Proposal") << "Proposal" << "7" << false;
        QTest::newRow("creator in Draft") << "Draft" << "7" << false;
    }
    // The role plays no part (the user is "Administrator" here); both variants on the CRM controller.
    void pencil() {
        QFETCH(QString, stage);
        QFETCH(QString, creator);
        QFETCH(bool, shown);
        CrmController* c = rig.openCrm();
        // The signed-in user's id as the page sees it; the pencil needs it to equal the building's
        // creator.
        c->shared().idCreated = "7";
        c->shared().statusSub.set(c->shared().ticket(), stage);
        crm::building_detail::BuildingDetail b;
        b.createdBy = creator;
        // The building is put straight into the survey state, so no request or wait is needed
        // before the pages are built.
        c->survey().buildingDetail.set(c->survey().ticket(), b);
        SurveyPictureDetailView editable(c, "Lead Survey");
        // The controller itself serves as the twin's host here, which lets both variants be judged
        // on the same state.
        SurveyPictureDetailReportView twin(*c, "Lead Survey");
        QCOMPARE(editable.pencil() != nullptr, shown);
        QCOMPARE(twin.pencil() != nullptr, shown);
        // A host that cannot edit buildings never shows it.
        BuildingReportTestHost h;
        h.stage = stage;
        h.userId = "7";
        h.building = b;
        QVERIFY(!SurveyPictureDetailReportView(h, "Lead Survey").pencil());
    }

    // ---- rename ----

    void rename_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("new name") << "Gudang Timur";
        // An empty name is not stopped in the dialog: it is sent, reported as successful and shown
        // like another name.
        QTest::newRow("empty name") << "";
    }
    void rename() {
        QFETCH(QString, name);
        CrmController* c = nullptr;
        SurveyPictureDetailView* page = openEditDialog(c);
        QVERIFY(page);
        const QString update = kBpageApi + "building/104/b1/update";
        // The update must be answerable before "Save" is clicked, since the click sends the
        // request.
        backend->onJson("PUT", update, bpageOk(nullptr));
        auto* field = bpageCurrent()->findChild<InputVeltaroText*>("buildingEditName");
        QVERIFY(field);
        QCOMPARE(field->text(), QString("Gedung Utama"));
        QCOMPARE(field->hintText(), QString("e.g. Building 1"));
        field->options().controller->setText(name);
        // Switched only now, after the page was opened with the old name, so that a reload after
        // the update brings the new one.
        backend->onJson("GET", kBpageApi + "building/104/b1/show", bpageOk(bpageBuilding(name, {})));
        bpageButton("dialogFilledButton")->click();
        // The dialog closes on the click itself, before the back end has answered.
        QCOMPARE(bpageCurrent(), page);
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(update).size(), 1, 5000);
        // The name travels as a form field, and the empty one has to arrive as it is too.
        QCOMPARE(backend->requestsTo(update)[0].formValue("name"), name);
        QTRY_COMPARE_WITH_TIMEOUT(rig.snacks, QStringList{"Update Building Successful"}, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QLabel*>("buildingName")->text(), name, 5000);
    }

    // A refused rename shows nothing and keeps the old name.
    void refusedRename() {
        CrmController* c = nullptr;
        SurveyPictureDetailView* page = openEditDialog(c);
        QVERIFY(page);
        const QString update = kBpageApi + "building/104/b1/update";
        // The reply is a well-formed envelope with its success flag off, so this covers a refusal
        // by the server and not a failed connection.
        backend->onJson("PUT", update, crm_samples::envelope(false, "Name taken"));
        bpageCurrent()->findChild<InputVeltaroText*>("buildingEditName")->options().controller->setText("Lain");
        bpageButton("dialogFilledButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(update).size(), 1, 5000);
        // A second rename, awaited, ends as the first did: refused, silent.
        QVERIFY(!awaitTask(c->fetchLeadBuildingDetailEdit()));
        // The request count shows only that the first rename was sent. Waiting for the second to
        // finish gives a point at which a message would have been there, as the absence of one
        // cannot be polled for.
        QVERIFY(rig.snacks.isEmpty());
        QCOMPARE(page->findChild<QLabel*>("buildingName")->text(), QString("Gedung Utama"));
    }

    void editClosesWithoutSending_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Cancel") << "dialogOutlinedButton";
        QTest::newRow("close icon") << "dialogHeadingClose";
    }
    void editClosesWithoutSending() {
        QFETCH(QString, button);
        CrmController* c = nullptr;
        SurveyPictureDetailView* page = openEditDialog(c);
        QVERIFY(page);
        QCOMPARE(bpageButton("dialogOutlinedButton")->text(), QString("Cancel"));
        QCOMPARE(bpageButton("dialogFilledButton")->text(), QString("Save"));
        QVERIFY(bpageButton("buildingEditRemove"));
        // Cleared after the dialog is open, so the list must still be empty once it has closed.
        backend->clearRequests();
        bpageCurrent()->findChild<QAbstractButton*>(button)->click();
        QCOMPARE(bpageCurrent(), page);
        // Lets queued work run before the check; a request started with a delay of zero would
        // otherwise go unseen.
        QCoreApplication::processEvents();
        QVERIFY(backend->requests().isEmpty());
    }

    // ---- removal ----

    // "Cancel" of the question returns to the edit dialog with the typed name.
    void removalCancelled() {
        CrmController* c = nullptr;
        SurveyPictureDetailView* page = openEditDialog(c);
        QVERIFY(page);
        // Kept to prove that cancelling returns to this very dialog and not to a new one, which
        // would have lost the typed text.
        QWidget* edit = bpageCurrent();
        edit->findChild<InputVeltaroText*>("buildingEditName")->options().controller->setText("Gudang Baru");
        bpageButton("buildingEditRemove")->click();
        QWidget* question = bpageCurrent();
        QVERIFY(question != edit);
        QCOMPARE(question->findChild<QLabel*>("buildingRemoveQuestion")->text(), QString("Are you sure to remove this building?"));
        // The question names the stored building, not the text just typed into the edit dialog.
        QCOMPARE(question->findChild<QLabel*>("buildingRemoveName")->text(), QString("Gedung Utama"));
        QVERIFY(!question->findChild<QWidget*>("dialogHeadingClose"));
        // The button roles are swapped against the edit dialog: here the outlined button removes
        // and the filled one cancels, while there the outlined one is "Cancel".
        QCOMPARE(bpageButton("dialogOutlinedButton")->text(), QString("Remove Building"));
        bpageButton("dialogFilledButton")->click();
        QCOMPARE(bpageCurrent(), edit);
        QCOMPARE(edit->findChild<InputVeltaroText*>("buildingEditName")->text(), QString("Gudang Baru"));
    }

    void removal_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("snack");
        QTest::newRow("accepted") << true << "Delete Building Successful";
        QTest::newRow("refused") << false << "Delete Building Unsuccessful";
    }
    // The page below shows at once; the request goes out after, and its outcome is told.
    void removal() {
        QFETCH(bool, accepted);
        QFETCH(QString, snack);
        CrmController* c = nullptr;
        SurveyPictureDetailView* page = openEditDialog(c);
        QVERIFY(page);
        const QString remove = kBpageApi + "building/104/b1/delete";
        // Both rows get the same message "Done" and differ only in the success flag, so the snack
        // text must come from the flag and not from the reply.
        backend->onJson("DELETE", remove, crm_samples::envelope(accepted, "Done"));
        bpageButton("buildingEditRemove")->click();
        // The outlined button confirms the removal in this dialog.
        bpageButton("dialogOutlinedButton")->click();
        QWidget* below = bpageCurrent();
        // Checked without waiting: question, edit dialog and building page must all have gone with
        // the click. In the refused row too, the page is closed before the outcome is known.
        QVERIFY(!qobject_cast<SurveyPictureDetailView*>(below));
        QVERIFY(!qb::Navigator::instance().isDialog(qb::Navigator::instance().currentRouteId()));
        // One request must go out even though the page that asked for it has already been left.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(remove).size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.snacks, QStringList{snack}, 5000);
    }
};

QB_TEST(SurveyBuildingPageTest)
#include "survey_building_page_test.moc"
