// The category picture pages, editable on the CRM controller and the twin on a report host: the
// checklist chosen by the category with its cards in order, the header, the record band by
// variant, the sorting of pictures by exact titles and the cards following their lists.
#include "await_task.h"
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "demo_data.h"
#include "survey_samples.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_image_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_checklist.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_image_view.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>

using qb::Json;
using namespace crmfixture;

namespace {

// Names the same lead 102 and building b7 that followsReload puts into the state, so the path and
// those two ids have to change together.
const QString kChecklistDetail = QStringLiteral("/api/v1/lead/building/102/b7/show");

// Fills the lead, bid and project numbers all at once, so the band's text shows which of them a
// page picked for the status. A version of nullopt stands for a bid without one.
crm::building_detail::BuildingDetail checklistBuilding(const QString& status, std::optional<int> version) {
    crm::building_detail::BuildingDetail b;
    b.name = QStringLiteral("Gudang Timur");
    b.project.emplace();
    b.project->status = status;
    b.project->leadNo = QStringLiteral("LD-2026-0102");
    b.project->bidNo = "BD-0007";
    b.project->projectNo = "PR-0003";
    b.project->bidVersion = version;
    b.project->clientName = QStringLiteral("CV Maju Bersama");
    return b;
}

// Reads the titles from the cards' options in the order of cards(), so comparing the result checks
// the order as well as the texts.
QStringList checklistTitles(surveychecklist::Checklist* list) {
    QStringList out;
    for (auto* card : list->cards()) out << card->options().title;
    return out;
}

// Searches the whole tree below root by object name. A label that isn't found gives "<missing>",
// so the comparison fails with a readable text instead of a null pointer being followed.
QString checklistText(QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

// Builds one picture row of the building answer. The number goes into both the id and the file
// name: 2 gives "q2" and a URL ending in "/q2.jpg", which is how a test tells which picture landed
// in a card.
Json checklistImage(int n, const char* category, const char* sub) {
    return {{"id", "q" + std::to_string(n)},
            {"category", category},
            {"category_sub", sub},
            {"image", "https://files.example/q" + std::to_string(n) + ".jpg"},
            {"created_by", "3"}};
}

}  // namespace

// The rig is started and stopped around each test function and each data row, so state set on one
// controller is not carried into the next row.
class SurveyChecklistPagesTest : public QObject {
    Q_OBJECT
    SnackRig rig;

private slots:
    void initTestCase() { installRoutes(); }
    // Qt Test skips the test body when a check in init() fails, so no row runs on a rig that did
    // not start.
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // The electrical list is expected in three rows: for its own name, for a category that has no
    // checklist and for an empty one. It is the fallback; only "Outside" and "Inside" select
    // something else.
    void checklists_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("titles");
        const QStringList electrical{"Metode instalasi listrik antar bangunan", "Diameter kabel untuk klem meter (CT)",
                                     "Estimasi kabel power dari panel utama ke panel PLTS",
                                     "Lokasi panel PLTS, Inverter & energy meter", "Lokasi penyambungan ke panel utama"};
        QTest::newRow("Outside") << "Outside"
                                 << QStringList{"Lokasi Pemasangan PV & Akses Jalan", "Sketsa Lokasi",
                                                "Detail Atap & Konstruksi", "Lokasi PV & Material Loading"};
        QTest::newRow("Inside") << "Inside" << QStringList{"Struktur rangka atap"};
        QTest::newRow("Electrical") << "Electrical" << electrical;
        QTest::newRow("another category") << "Calculation" << electrical;
        QTest::newRow("empty") << "" << electrical;
    }
    // Both variants: the list by category, its cards in order with their guidance texts, the header.
    void checklists() {
        QFETCH(QString, category);
        QFETCH(QStringList, titles);
        // Declared before the twin, which is built on it, so that it is destroyed after the twin
        // at the end of the row.
        BuildingReportTestHost host;
        host.category = category;
        host.building = checklistBuilding("Lead", std::nullopt);
        SurveyPictureDetailImageReportView twin(host, QStringLiteral("Lead Survey"));
        QCOMPARE(checklistTitles(twin.checklist()), titles);
        // The category is appended as it is, so the empty row expects a header that ends in "/ "
        // with nothing behind it.
        QCOMPARE(twin.appBar()->titleLabel()->text(), "Lead Survey / Survey Result / " + category);
        CrmController* c = rig.openCrm();
        // The editable page takes no category in its constructor but reads it from the survey
        // state, so this has to be set before the page is built.
        c->survey().nameCategorySurvey.set(c->survey().ticket(), category);
        SurveyPictureDetailImageView page(*c, QStringLiteral("Lead Survey"));
        QCOMPARE(checklistTitles(page.checklist()), titles);
        // first() needs a card in the list. The title comparison above returns on a mismatch, and
        // no row expects an empty list.
        const QString description = page.checklist()->cards().first()->options().description;
        QCOMPARE(twin.checklist()->cards().first()->options().description, description);
        // The wording is pinned for "Inside" and "Outside" only; the other rows just require both
        // pages to show the same text.
        if (category == u"Inside") QCOMPARE(description, QString("Periksa jenis struktur rangka yang digunakan dan jarak kolom"));
        if (category == u"Outside")
            QCOMPARE(description, QString("Foto semua objek penting pendukung (seperti lapangan, bangunan, akses jalan, "
                                          "perkiraan lokasi pemasangan PV, dll)"));
    }

    // Version 3 adds "v3" on the twin, while version 1 reads the same as no version at all. In the
    // "Project" row the pages differ in the number itself: PR-0003 on the twin, the lead number on
    // the editable page.
    void bands_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("version");  // 0: absent
        QTest::addColumn<QString>("twin");
        QTest::addColumn<QString>("editable");
        QTest::newRow("bid v3") << "Bid" << 3 << "BD-0007 v3 CV Maju Bersama" << "BD-0007 CV Maju Bersama";
        QTest::newRow("bid v1") << "Bid" << 1 << "BD-0007 CV Maju Bersama" << "BD-0007 CV Maju Bersama";
        QTest::newRow("bid without version") << "Bid" << 0 << "BD-0007 CV Maju Bersama" << "BD-0007 CV Maju Bersama";
        QTest::newRow("project") << "Project" << 0 << "PR-0003 CV Maju Bersama" << "LD-2026-0102 CV Maju Bersama";
        QTest::newRow("lead") << "Lead" << 0 << "LD-2026-0102 CV Maju Bersama" << "LD-2026-0102 CV Maju Bersama";
        QTest::newRow("another status") << "Draft" << 0 << "LD-2026-0102 CV Maju Bersama" << "LD-2026-0102 CV Maju Bersama";
    }
    // The twin's record line shows the bid's version and the project number, else the lead number;
    // the editable page never shows a version.
    void bands() {
        QFETCH(QString, status);
        QFETCH(int, version);
        QFETCH(QString, twin);
        QFETCH(QString, editable);
        // The table holds plain ints, so 0 is turned into nullopt here: 3 becomes a version of 3,
        // and 0 becomes a building without a version.
        const std::optional<int> v = version ? std::optional<int>(version) : std::nullopt;
        BuildingReportTestHost host;
        host.category = "Outside";
        host.building = checklistBuilding(status, v);
        SurveyPictureDetailImageReportView report(host, QStringLiteral("Bid"));
        QCOMPARE(checklistText(&report, "buildingBandRecord"), twin);
        CrmController* c = rig.openCrm();
        c->survey().nameCategorySurvey.set(c->survey().ticket(), "Outside");
        // Gives the editable page the same building as the twin, so a difference between the two
        // bands comes from the pages and not from the data.
        c->survey().buildingDetail.set(c->survey().ticket(), checklistBuilding(status, v));
        SurveyPictureDetailImageView page(*c, QStringLiteral("Lead Survey"));
        QCOMPARE(checklistText(&page, "buildingBandRecord"), editable);
        QCOMPARE(checklistText(&page, "checklistBuildingName"), QString("Gudang Timur"));
    }

    // Drawn once: the band and the name stay; the cards show the pictures held before the tap,
    // then those of the reload. A picture whose title differs by one letter's case is in no list.
    void followsReload() {
        CrmController* c = rig.openCrm();
        // The lead, status and building are set before the fetch further down, whose answer is
        // registered under these ids.
        c->shared().leadId.set(c->shared().ticket(), "102");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        c->survey().buildingId.set(c->survey().ticket(), "b7");
        c->survey().nameCategorySurvey.set(c->survey().ticket(), "Outside");
        c->survey().buildingDetail.set(c->survey().ticket(), checklistBuilding("Lead", std::nullopt));
        crm::building_detail::Image held;
        held.id = "old";
        held.image = "https://files.example/old.jpg";
        // Puts a picture straight into the second "Outside" list without a request, so the page
        // has something to show when it is built.
        c->survey().outsideTwo.assign(c->survey().ticket(), {held});
        SurveyPictureDetailImageView page(*c, QStringLiteral("Lead Survey"));
        // Index 1 is "Sketsa Lokasi", the second "Outside" title. The pointer is used again after
        // the reload, so the test relies on the card being updated in place and not replaced.
        CardSubCategory* sketch = page.checklist()->cards()[1];
        QCOMPARE(sketch->items().size(), 1);
        QCOMPARE(sketch->urlOf(0), QString("https://files.example/old.jpg"));

        // Two of the four pictures fit: q1 and q2. q3 has a small "l" in its title, and q4 has the
        // right title under the wrong category.
        rig.backend->onJson("GET", kChecklistDetail,
                            crm_samples::envelope(true, "OK",
                                                  Json{{"id", "b7"},
                                                       {"name", "Gudang Baru"},
                                                       {"images", Json::array({checklistImage(1, "Outside", "Sketsa Lokasi"),
                                                                               checklistImage(2, "Outside", "Sketsa Lokasi"),
                                                                               checklistImage(3, "Outside", "Sketsa lokasi"),
                                                                               checklistImage(4, "Inside", "Sketsa Lokasi")})}}));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        // Two and not three: the reload replaces the list, so the picture "old" is gone.
        QCOMPARE(sketch->items().size(), 2);
        QCOMPARE(sketch->urlOf(1), QString("https://files.example/q2.jpg"));
        // Counting over all cards shows that q3 and q4 did not end up under another title of this
        // page either.
        int shown = 0;
        for (auto* card : page.checklist()->cards()) shown += int(card->items().size());
        QCOMPARE(shown, 2);
        // The answer named the building "Gudang Baru", yet the label keeps the name it was drawn
        // with.
        QCOMPARE(checklistText(&page, "checklistBuildingName"), QString("Gudang Timur"));
    }

    // The demo's lead in "Survey": "Outside" with a list of more than eight and one with a video
    // and a PDF, an empty "Inside", two of five "Electrical" lists, two uploaders; an upload and a
    // deletion change what the building shows.
    void demoChecklist() {
        installCrmSurveyDemo(*rig.backend);
        installSurveyBuildingsDemo(*rig.backend);
        CrmController* c = rig.openCrm("Sales");
        c->shared().leadId.set(c->shared().ticket(), "102");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        // The id is taken from the sample row itself, so the test follows the demo data if its ids
        // change.
        c->survey().buildingId.set(c->survey().ticket(), QString::fromStdString(surveysamples::buildingRow("102", 0)["id"].get<std::string>()));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        // A reference to the live state, so the checks after each later fetch see the reloaded
        // lists.
        CrmSurveyState& s = c->survey();
        QVERIFY(s.outsideOne.size() > 8);
        QStringList kinds, uploaders;
        // Takes the part after the last dot, so a path ending in "x.avi" gives "avi".
        for (const auto& p : s.outsideTwo()) kinds << p.image->section('.', -1);
        QVERIFY(kinds.contains("avi") && kinds.contains("pdf"));
        QVERIFY(s.insideOne.isEmpty());
        // Counts the lists that hold something. The check below accepts one to four of them, which
        // proves a mix of filled and empty cards without fixing the number.
        int electrical = 0;
        for (auto* list : {&s.electricalOne, &s.electricalTwo, &s.electricalThree, &s.electricalFour, &s.electricalFive})
            electrical += list->isEmpty() ? 0 : 1;
        QVERIFY(electrical > 0 && electrical < 5);
        // A picture without an uploader counts as the empty name, so it would add to the number of
        // distinct uploaders.
        for (const auto& p : s.outsideOne()) uploaders << p.createdBy.value_or(QString());
        uploaders.removeDuplicates();
        QCOMPARE(uploaders.size(), 2);

        // Taken before the deletion and compared only after a new fetch, so the lower count comes
        // from what the back end then returns.
        const qsizetype before = s.outsideOne.size();
        QVERIFY(awaitTask(c->fetchDeleteImageBuilding(*s.outsideOne.at(0).id)));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        QCOMPARE(s.outsideOne.size(), before - 1);
        QTemporaryDir dir;
        QFile f(dir.filePath("atap.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The content is just the four letters "jpeg" and not a real image, so this upload must
        // not depend on decoding the file.
        f.write("jpeg");
        f.close();
        c->openSurveyPictureUpload();
        // Sets the chosen file directly, in place of the file picker. The path has to stay valid
        // until the upload is done, which holds because the temporary folder lives to the end of
        // the test.
        c->projects().imageFileMulti.assign({f.fileName()});
        // The title has to equal the "Inside" card's title exactly for the picture to reach
        // insideOne. That list was empty above, so a size of 1 can only be this upload.
        QVERIFY(awaitTask(c->fetchAddImageBuilding("Inside", "Struktur rangka atap")));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        QCOMPARE(s.insideOne.size(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated meta-object code has to be
// included below; without it the test would not link.
QB_TEST(SurveyChecklistPagesTest)
#include "survey_checklist_pages_test.moc"
