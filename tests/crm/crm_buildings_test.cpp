// Buildings of a survey at controller level: the split of the pictures by sub-category, the five
// values and the progress by stage, when the progress goes out, the building writes, the survey
// picture uploads and pickers, the PV calculation and "Others" subjects, and the hand-over.
#include "await_task.h"
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_sub_categories.h"
#include "settle.h"
#include "test_registry.h"

#include <QTemporaryDir>

using qb::Json;
using namespace crmfixture;

namespace {
// Runs the CRM controller against a fake back end and checks three things: the state it ends in,
// the requests it sent and the snackbar texts it showed. A slot registers canned replies by method
// and path, opens a controller on lead 104, and runs the controller's coroutines to their end with
// awaitTask. Registering a path again replaces its reply, which is how a slot turns a refusal into
// a success halfway. Recorded requests add up over a whole slot, so counts include earlier
// attempts, while init() and cleanup() rebuild the rig around every slot and every data row.
const QString kApi = "/api/v1/lead/";
const QString kList = kApi + "building/104/index";
// Fixed to building b1; the slot that closes b2 spells out its own path.
const QString kProgress = kApi + "building/progress/104/b1/update";

QString detailPath(const char* b) { return kApi + "building/104/" + b + "/show"; }
QString othersPath(const char* b) { return kApi + "others/104/" + b; }
QString calculationPath(const char* b) { return kApi + "calculation/104/" + b; }

// ok(nullptr) is a success carrying null data, which is also how a building without a calculation
// answers.
Json ok(Json data) { return crm_samples::envelope(true, "OK", std::move(data)); }
// The message "No" is in none of the snackbar texts compared below: the controller shows its own
// wording.
Json refused() { return crm_samples::envelope(false, "No"); }

Json picture(int id, QStringView category, QStringView sub) {
    return Json{{"id", std::to_string(id)},
                {"category", category.toString().toStdString()},
                {"category_sub", sub.toString().toStdString()},
                {"image", "https://files.example/p.jpg"}};
}

// A building whose pictures fill the sub-categories `rows` (indexes into the table), one each.
Json building(const char* id, const QList<int>& rows, int picturesEach = 1) {
    // The picture ids count on across the rows: rows {0, 5} with three pictures each give ids 1 to
    // 6. Every index must lie inside the sub-category table, since it is used unchecked.
    Json images = Json::array();
    int n = 0;
    for (int r : rows)
        for (int k = 0; k < picturesEach; ++k)
            images.push_back(picture(++n, crmsurvey::surveySubCategories[r].category,
                                     crmsurvey::surveySubCategories[r].categorySub));
    return Json{{"id", id}, {"name", "Gedung Utama"}, {"created_by", "7"}, {"images", images}};
}

// The subjects have no files, and one of them is still enough to bring the "Others" value to 100.
// A count of 0 gives an empty array, not null.
Json subjects(int count) {
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back(Json{{"id", "o" + std::to_string(i)}, {"subject", "Pagar"}, {"files", Json::array()}});
    return rows;
}

Json roof(const char* wp, const char* pcs, Json desc) {
    Json r{{"id", "r"}, {"wp", wp}, {"pcs", pcs}, {"name", "Roof 1"}};
    // A null description leaves the key out altogether instead of sending null, so the load has to
    // cope with a missing field.
    if (!desc.is_null()) r["desc"] = desc;
    return r;
}

Json calculation(Json roofs, bool cables) {
    Json cable = Json::array();
    // Without cables the list is present but empty. The figures are plain digit strings, which the
    // fields later show grouped, "1500" as "1.500".
    if (cables)
        cable.push_back(Json{{"dc_cable", "1500"}, {"ac_cable", "25"}, {"inverter_type", "SUN-5K"}, {"inventer_qty", "2"}});
    return Json{{"id", "c1"}, {"roofs", roofs}, {"cables", cable}, {"images", Json::array()}};
}

// Replaces the desktop's file dialog: it hands back the list a test has put in files and remembers
// what it was asked for. An empty list plays a cancelled dialog.
struct Picker : qb::Desktop {
    QStringList files;
    QStringList lastExtensions;
    bool lastMultiple = false;
    int asked = 0;
    // Neither the extensions nor the multiple flag limits what is returned, so the tests check the
    // remembered arguments instead.
    QStringList pickFiles(QWidget*, const QString&, const QStringList& extensions, bool multiple) override {
        ++asked;
        lastExtensions = extensions;
        lastMultiple = multiple;
        return files;
    }
};
}  // namespace

// The members are shared by all slots, so init() has to put each one back to its starting state.
// The picker is handed to qb::Desktop by address and must stay installed only while this object
// lives.
class CrmBuildingsTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    // A reference into the rig, not a copy: it sees texts as they are recorded, and clearing it
    // clears the rig's own list. The rig has to be declared first.
    QStringList& snacks = rig.snacks;
    Picker picker;

    // The id must be 104, since all paths above are built on it. The stage decides how the values
    // are worked out and whether closing a building sends its progress.
    CrmController* open(const QString& stage = "Survey") {
        CrmController* c = rig.openCrm();
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        return c;
    }
    // One building with its three replies.
    void serve(const char* id, const Json& detail, const Json& others, const Json& calc) {
        // Opening a building asks for all three, so each needs a reply; a slot that wants one to
        // fail registers that path again afterwards.
        backend->onJson("GET", detailPath(id), ok(detail));
        backend->onJson("GET", othersPath(id), ok(others));
        backend->onJson("GET", calculationPath(id), ok(calc));
    }
    // Path and value are joined, so a single list comparison checks which building was reported,
    // with what figure, how often and in which order. No upload gives an empty list.
    QStringList progressSent() const {
        QStringList out;
        for (const auto& r : backend->requests())
            if (r.path.startsWith("/api/v1/lead/building/progress/")) out << r.path + "=" + r.formValue("progress_buildings");
        return out;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // Files and remembered arguments left by the previous slot would otherwise be taken for
        // this one's.
        picker = Picker{};
        qb::Desktop::setInstance(&picker);
        // Defaults for every slot: a list with the one building b1, and an accepted progress
        // upload. Slots that need another outcome register over them.
        backend->onJson("GET", kList, ok(Json{{"data", Json::array({Json{{"id", "b1"}, {"name", "Gedung Utama"}}})}}));
        backend->onJson("PUT", kProgress, ok(nullptr));
    }
    void cleanup() {
        // The desktop's pointer to the picker is dropped first, so nothing keeps the address of a
        // member past the slot.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    // Exact, case-sensitive pairs; a category in another case or a sub-category one character
    // off lands in no list.
    void split() {
        QList<crm::building_detail::Image> pictures;
        auto add = [&](QString category, QString sub) {
            crm::building_detail::Image p;
            p.category = category;
            p.categorySub = sub;
            pictures.append(p);
        };
        // One picture for each row of the table, so that no list is empty when first() is called
        // on it below.
        for (const auto& row : crmsurvey::surveySubCategories) add(row.category.toString(), row.categorySub.toString());
        add("outside", "Sketsa Lokasi");
        add("Electrical", "Lokasi penyambungan ke panel utama.");
        add("Inside", "Struktur Rangka atap");
        add("Outside", "Sketsa Lokasi");
        const auto lists = crmsurvey::splitPictures(pictures);
        int total = 0;
        for (const auto& l : lists) total += int(l.size());
        // Ten rows give ten pictures, three of the four extra ones match no pair, and the last one
        // fits: 10 + 1 = 11.
        QCOMPARE(total, 11);
        // Index 1 is "Outside" with "Sketsa Lokasi", which got the table's own picture and the
        // last extra one.
        QCOMPARE(lists[1].size(), 2);
        // The lists stand in the table's order, so list i must begin with the picture made from
        // row i.
        for (std::size_t i = 0; i < lists.size(); ++i)
            QCOMPARE(*lists[i].first().categorySub, crmsurvey::surveySubCategories[i].categorySub.toString());
    }

    // The values are in the order outside, inside, electrical, others, calculation. An empty
    // progress text means that no upload is expected, which is different from "0", an upload that
    // reports nothing done.
    void values_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("calc");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("progress");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Before the survey the values stay at 0 even with every sub-category filled, and after
        // it, in "Proposal", they are 100 even with nothing loaded.
        QTest::newRow("draft") << "Draft" << all << 1 << true << QList<double>{0, 0, 0, 0, 0} << "";
        QTest::newRow("proposal") << "Proposal" << QList<int>{} << 0 << false << QList<double>{100, 100, 100, 100, 100}
                                  << "";
        QTest::newRow("survey none") << "Survey" << QList<int>{} << 0 << false << QList<double>{0, 0, 0, 0, 0} << "0";
        // Three pictures in one sub-category count as one filled sub-category. Outside has four,
        // so one gives 25, and the progress is the mean of the five values: 25 / 5 = 5.
        QTest::newRow("outside one x3") << "Survey" << QList<int>{0} << 0 << false << QList<double>{25, 0, 0, 0, 0}
                                        << "5";
        // Electrical has five sub-categories, so two filled ones give 40, and the progress is (25
        // + 40) / 5 = 13.
        QTest::newRow("outside one, electrical one and two")
            << "Survey" << QList<int>{0, 5, 6} << 0 << false << QList<double>{25, 0, 40, 0, 0} << "13";
        QTest::newRow("everything") << "Survey" << all << 1 << true << QList<double>{100, 100, 100, 100, 100} << "100";
    }
    // The values after the three loads, and the progress sent on closing in "Survey" only.
    void values() {
        QFETCH(QString, stage);
        QFETCH(QList<int>, rows);
        QFETCH(int, others);
        QFETCH(bool, calc);
        QFETCH(QList<double>, values);
        QFETCH(QString, progress);
        // The calculation has a cable but no roofs, and that already counts as 100; without one
        // the reply's data is null.
        serve("b1", building("b1", rows, 3), subjects(others), calc ? calculation(Json::array(), true) : Json(nullptr));
        CrmController* c = open(stage);
        c->openBuilding("b1");
        // closeBuilding gives true just when a progress upload is expected and accepted, so the
        // empty progress text doubles as the expected false.
        QVERIFY(awaitTask(c->closeBuilding()) == !progress.isEmpty());
        CrmSurveyState& s = c->survey();
        // In the stages that send no progress, closing need not have waited for the loads, so wait
        // for the last request before reading the values.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(calculationPath("b1")).size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT((QList<double>{s.outsideValue(), s.insideValue(), s.electricalValue(), s.othersValue(),
                                                 s.calculationValue()}),
                                  values, 5000);
        QCOMPARE(progressSent(), progress.isEmpty() ? QStringList() : QStringList{kProgress + "=" + progress});
        // A sent progress also reloads the building list, once.
        if (!progress.isEmpty()) QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kList).size(), 1, 5000);
    }

    // Opening A, then B, and closing B at once sends B's progress once B has loaded; A's replies,
    // arriving later, change nothing.
    void progressOfTheBuildingClosed() {
        // Building A fills all of outside and inside and has a subject, so any of its values
        // leaking into the empty building B would show as something other than 0.
        serve("b1", building("b1", {0, 1, 2, 3, 4}), subjects(1), calculation(Json::array(), false));
        serve("b2", building("b2", {}), subjects(0), Json(nullptr));
        backend->onJson("PUT", kApi + "building/progress/104/b2/update", ok(nullptr));
        // Two tests are needed because the building's id ends the others and calculation paths but
        // stands in the middle of the detail path.
        backend->hold([](const RecordedRequest& r) { return r.path.endsWith("/b1") || r.path.contains("/b1/"); });
        CrmController* c = open();
        c->openBuilding("b1");
        c->openBuilding("b2");
        QVERIFY(awaitTask(c->closeBuilding()));
        QCOMPARE(progressSent(), QStringList{kApi + "building/progress/104/b2/update=0"});
        // A's replies come now.
        QVERIFY(qbtest::settle());
        // Proves that A's replies were really still waiting; without this the release below might
        // test nothing.
        QVERIFY(backend->heldCount() > 0);
        // Holding ends before the release, so that requests made in answer to it are not caught
        // again.
        backend->stopHolding();
        backend->releaseAll();
        QVERIFY(qbtest::settle());
        // A fresh load of the detail must still be for B: the late replies may not have changed
        // the building that is open.
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        const CrmSurveyState& s = c->survey();
        QCOMPARE((QList<double>{s.outsideValue(), s.insideValue(), s.othersValue(), s.calculationValue()}),
                 (QList<double>{0, 0, 0, 0}));
        QCOMPARE(s.buildingDetail().id.value_or(QString()), QString("b2"));
        QVERIFY(s.otherBuildingSurvey.isEmpty());
        // Still the single upload from closing B; neither A's late replies nor the reload sent
        // another.
        QCOMPARE(progressSent().size(), 1);
    }

    // A failed load of the building sends no progress.
    void failedLoadSendsNothing() {
        // Building and calculation load well and only the subjects are refused: one failure out of
        // three is enough to hold the progress back, since the mean would rest on a value that was
        // not loaded.
        serve("b1", building("b1", {0}), subjects(1), calculation(Json::array(), true));
        backend->onJson("GET", othersPath("b1"), refused());
        CrmController* c = open();
        c->openBuilding("b1");
        QVERIFY(!awaitTask(c->closeBuilding()));
        QVERIFY(progressSent().isEmpty());
    }

    // Removing the building from its page: the page closes, the upload still goes out and the
    // list shows the rest.
    void deletedBuildingStillSends() {
        serve("b1", building("b1", {0}), subjects(0), Json(nullptr));
        backend->onJson("DELETE", kApi + "building/104/b1/delete", ok(nullptr));
        CrmController* c = open();
        // awaitTask needs a task with a bool, so the list load is wrapped in one. The lambda is a
        // temporary and the coroutine reads its captured c, which is valid because the task
        // finishes within this full expression.
        awaitTask([c]() -> QCoro::Task<bool> { co_await c->fetchLeadBuildingList(); co_return true; }());
        QCOMPARE(c->survey().buildingList.size(), 1);
        // From here on the server's list no longer has the building, so the reload after the
        // removal must empty the list on screen.
        backend->onJson("GET", kList, ok(Json{{"data", Json::array()}}));
        c->openBuilding("b1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailDelete()));
        // The upload for a removed building is refused, so closing gives false, but the request
        // has gone out all the same. Its 5 is one outside sub-category, 25, over five values.
        backend->onJson("PUT", kProgress, refused());
        QVERIFY(!awaitTask(c->closeBuilding()));
        QCOMPARE(progressSent(), QStringList{kProgress + "=5"});
        // The removal's text stands alone: the refused progress upload shows none.
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Delete Building Successful"}, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(c->survey().buildingList.isEmpty(), 5000);
    }

    // op is the index into the ops table in writes(). An empty shown text means that the refusal
    // reaches the caller only as false, without a snackbar.
    void writes_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("add") << 0 << true << "Add Building Successful";
        QTest::newRow("add refused") << 0 << false << "";
        QTest::newRow("rename") << 1 << true << "Update Building Successful";
        QTest::newRow("rename refused") << 1 << false << "";
        QTest::newRow("delete") << 2 << true << "Delete Building Successful";
        // The building page has closed before the removal's reply comes, so a refusal is told.
        QTest::newRow("delete refused") << 2 << false << "Delete Building Unsuccessful";
    }
    // Each write on the lead with its text; a success reloads the list (a rename the building
    // too), a refusal nothing.
    void writes() {
        QFETCH(int, op);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        // The order must match the op numbers of the data rows: 0 adds, 1 renames, 2 deletes. Each
        // entry pairs the request expected with the controller method that should send it.
        const struct {
            const char* method;
            QString path;
            QCoro::Task<bool> (CrmController::*run)();
        } ops[] = {{"POST", kApi + "building/104/store", &CrmController::fetchLeadBuildingListAdd},
                   {"PUT", kApi + "building/104/b1/update", &CrmController::fetchLeadBuildingDetailEdit},
                   {"DELETE", kApi + "building/104/b1/delete", &CrmController::fetchLeadBuildingDetailDelete}};
        backend->onJson(ops[op].method, ops[op].path, crm_samples::envelope(accepted, "Done"));
        serve("b1", building("b1", {}), subjects(0), Json(nullptr));
        CrmController* c = open();
        // Set directly and not through openBuilding, whose own loads would spoil the request
        // counts below.
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        // The quotation marks check that the name arrives unchanged through the form's encoding.
        c->survey().buildingName.current()->setText("Gudang \"Timur\"");
        // Copied out first: GCC 12's bounds check reads a wrong index in a call through an element.
        const auto call = ops[op].run;
        QCOMPARE(awaitTask((c->*call)()), accepted);
        const auto sent = backend->requestsTo(ops[op].path);
        QCOMPARE(sent.size(), 1);
        // Only the add and the rename are checked for a name; the delete identifies its building
        // by the path alone.
        if (op < 2) QCOMPARE(sent[0].formValue("name"), QString("Gudang \"Timur\""));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, shown.isEmpty() ? QStringList() : QStringList{shown}, 5000);
        if (accepted) QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kList).size(), 1, 5000);
        else QVERIFY(backend->requestsTo(kList).isEmpty());
        // Only an accepted rename loads the building again; after an add or a delete the detail of
        // b1 must not be requested.
        if (accepted && op == 1) QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(detailPath("b1")).size(), 1, 5000);
        else QVERIFY(backend->requestsTo(detailPath("b1")).isEmpty());
    }

    // The three pickers' filters and choices; a cancelled pick changes nothing.
    void pickers() {
        CrmController* c = open();
        picker.files = {"/tmp/a.JPG", "/tmp/b.pdf"};
        c->pickImagMultiple(nullptr);
        QCOMPARE(picker.lastExtensions.size(), 23);
        QCOMPARE(picker.lastExtensions.first(), QString("jpg"));
        QCOMPARE(picker.lastExtensions.last(), QString("xls"));
        QVERIFY(picker.lastMultiple);
        // The chosen paths are kept as they came, in order and with the capital letters of ".JPG".
        QCOMPARE(c->projects().imageFileMulti(), picker.files);
        picker.files = {"/tmp/c.docx"};
        c->pickImageSingleDocument(nullptr);
        QCOMPARE(picker.lastExtensions,
                 (QStringList{"pdf", "doc", "docx", "txt", "rtf", "odt", "csv", "xls"}));
        QVERIFY(!picker.lastMultiple);
        // The document and photo pickers write to the same field, so the photo chosen next
        // replaces this document.
        QCOMPARE(c->documents().imageFile(), QString("/tmp/c.docx"));
        picker.files = {"/tmp/d.png"};
        c->pickImageSinglePhoto(nullptr);
        QCOMPARE(picker.lastExtensions, (QStringList{"jpg", "jpeg", "png", "gif", "bmp", "tiff", "webp"}));
        QCOMPARE(c->documents().imageFile(), QString("/tmp/d.png"));
        // An empty result is a cancelled dialog; both the list and the single file must keep their
        // last choice.
        picker.files.clear();
        c->pickImagMultiple(nullptr);
        c->pickImageSingleDocument(nullptr);
        QCOMPARE(c->projects().imageFileMulti(), (QStringList{"/tmp/a.JPG", "/tmp/b.pdf"}));
        QCOMPARE(c->documents().imageFile(), QString("/tmp/d.png"));
        // The filters match any letter case.
        QVERIFY(qb::Desktop::nameFilter(CrmController::multipleFileExtensions()).contains("*.[jJ][pP][gG]"));
    }

    // Without a pick nothing is sent; the form and its streamed parts; a failure keeps files and
    // notes, a success clears them and reloads the lead; then an empty choice sends no files.
    void pictureUpload() {
        CrmController* c = open();
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        const QString store = kApi + "building/image/b1/store";
        backend->onJson("POST", store, refused());
        // No pick has been made yet, so the upload gives up with false before any request and
        // without a text.
        QVERIFY(!awaitTask(c->fetchAddImageBuilding("Outside", "Sketsa Lokasi")));
        QVERIFY(backend->requestsTo(store).isEmpty());
        QVERIFY(snacks.isEmpty());

        // A real file is needed because its contents are read from disk at upload time and
        // compared as a part's body below. It is closed first so that the bytes have been written
        // out.
        QTemporaryDir dir;
        QFile f(dir.filePath("atap.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
        f.close();
        picker.files = {f.fileName()};
        c->pickImagMultiple(nullptr);
        c->grid().descUploadSurvey.current()->setText("Sisi utara");
        QVERIFY(!awaitTask(c->fetchAddImageBuilding("Outside", "Sketsa Lokasi")));
        // The refusal itself only says "No"; the controller shows this one text about the file
        // size.
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Unable to upload picture: The file size exceeds the maximum limit. Please choose "
                                     "a smaller file size and try again"}, 5000);
        QCOMPARE(c->projects().imageFileMulti(), picker.files);
        QCOMPARE(c->grid().descUploadSurvey.text(), QString("Sisi utara"));
        // Taken from the refused attempt, which must already have carried the complete form.
        const auto req = backend->requestsTo(store).first();
        const QStringList names{"lead_id", "type", "category", "category_sub", "desc", "images[]"};
        const QStringList values{"104", "Survey", "Outside", "Sketsa Lokasi", "Sisi utara", "jpeg"};
        QCOMPARE(req.parts.size(), 6);
        // Names and bodies are compared by position, so the five text fields have to come before
        // the picture, in this order.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(req.parts[i].name, names[i]);
            QCOMPARE(QString::fromUtf8(req.parts[i].body), values[i]);
        }
        QCOMPARE(req.parts[5].fileName, QString("atap.jpg"));

        snacks.clear();
        backend->onJson("POST", store, ok(nullptr));
        QVERIFY(awaitTask(c->fetchAddImageBuilding("Outside", "Sketsa Lokasi")));
        // Queued behind the failure's snackbar, which a busy machine may still be closing.
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Your image has been uploaded"}, 5000);
        QVERIFY(c->projects().imageFileMulti().isEmpty());
        QVERIFY(c->grid().descUploadSurvey.text().isEmpty());
        // One reload in total over both attempts, so the refused upload did not cause one.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kApi + "survey/104/edit").size(), 1, 5000);
        QVERIFY(awaitTask(c->fetchAddImageBuilding("Outside", "Sketsa Lokasi")));
        // The successful upload emptied the list, yet this call is sent, unlike the first one in
        // this slot: only the five text fields go out, with no images[] part.
        QCOMPARE(backend->requestsTo(store).last().parts.size(), 5);
    }

    // A refused removal gives false and stays silent, while a successful one is told. The path
    // names the building and the picture, but not the lead.
    void pictureDelete() {
        CrmController* c = open();
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        const QString path = kApi + "building/image/b1/p9/delete";
        backend->onJson("DELETE", path, refused());
        QVERIFY(!awaitTask(c->fetchDeleteImageBuilding("p9")));
        QVERIFY(snacks.isEmpty());
        backend->onJson("DELETE", path, ok(nullptr));
        QVERIFY(awaitTask(c->fetchDeleteImageBuilding("p9")));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"The picture has been successfully deleted"}, 5000);
    }

    // Stored numbers shown grouped, a roof without description empty; a building without cables
    // after one with them shows empty cables; totals over the fields, an empty one counting 0.
    void calculationLoad() {
        CrmController* c = open();
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        backend->onJson("GET", calculationPath("b1"),
                        ok(calculation(Json::array({roof("1500", "12", nullptr), roof("550", "10", "Selatan")}), true)));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        CrmSurveyState& s = c->survey();
        QCOMPARE(s.roofsLength(), 2);
        QCOMPARE(s.pvPanel.at(0)->text(), QString("1.500"));
        QCOMPARE(s.quantityPv.at(0)->text(), QString("12"));
        QCOMPARE(s.descPv.at(0)->text(), QString());
        QCOMPARE(s.dcCable.text(), QString("1.500"));
        QCOMPARE(s.inverterType.text(), QString("SUN-5K"));
        QCOMPARE(s.calculationValue(), 100.0);
        QVERIFY(s.calculationSurveyData());

        s.pvPanel.at(0)->setText("1.000");
        s.quantityPv.at(0)->setText("2");
        // The total is the sum of panel figure times quantity, with the grouping dots ignored:
        // 1000 x 2 + 550 x 10 = 7500. The quantities add up to 2 + 10 = 12.
        c->calculateTotal();
        QCOMPARE(s.totalPvPanel(), 7500.0);
        QCOMPARE(s.totalQuantityPv(), 12.0);
        s.pvPanel.at(0)->setText("");
        c->calculateTotal();
        // The emptied field makes the first product 0 x 2, leaving 550 x 10 = 5500.
        QCOMPARE(s.totalPvPanel(), 5500.0);
        // A length past the lists never reads past their end.
        s.roofsLength.set(s.ticket(), 5);
        c->calculateTotal();
        c->genrateRoofs(5);
        // Asked for five roofs, it builds only the two that have fields.
        QCOMPARE(s.roofsJson.size(), 2);

        // Fewer roofs and no cables than before: the roof fields must shrink to one and the cable
        // texts of the first load must be cleared, not left standing.
        backend->onJson("GET", calculationPath("b1"), ok(calculation(Json::array({roof("300", "4", "Utara")}), false)));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        QCOMPARE(s.roofsLength(), 1);
        QCOMPARE(s.dcCable.text(), QString());
        QCOMPARE(s.inverterType.text(), QString());
        QCOMPARE(s.descPv.at(0)->text(), QString("Utara"));
        c->calculateTotal();
        // Only the new roof counts: 300 x 4 = 1200.
        QCOMPARE(s.totalPvPanel(), 1200.0);

        // Null data is a successful load of a building without a calculation: the value falls to 0
        // and the roof fields of the load before are removed.
        backend->onJson("GET", calculationPath("b1"), ok(nullptr));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        QCOMPARE(s.calculationValue(), 0.0);
        QVERIFY(!s.calculationSurveyData());
        QVERIFY(s.pvPanel.isEmpty());
    }

    // No roofs give an empty text, not "{}". The roofs sit in one object under their numbered
    // names, with ", " between them but no space after the colons. Quotes, brackets and braces
    // inside the descriptions must come through as content, so the text cannot be made by
    // stripping such characters from a list.
    void roofsText_data() {
        QTest::addColumn<int>("roofs");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("one") << 1 << "{\"Roof 1\":{\"wp\":\"1500\",\"pcs\":\"12\",\"desc\":\"Atap \\\"A\\\" [1]\"}}";
        QTest::newRow("two") << 2
                             << "{\"Roof 1\":{\"wp\":\"1500\",\"pcs\":\"12\",\"desc\":\"Atap \\\"A\\\" [1]\"}, "
                                "\"Roof 2\":{\"wp\":\"550\",\"pcs\":\"10\",\"desc\":\"x], {y\"}}";
    }
    // The save's form: the roofs text byte for byte, the numbers without dots, the texts.
    void roofsText() {
        QFETCH(int, roofs);
        QFETCH(QString, text);
        CrmController* c = open();
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        backend->onJson("GET", calculationPath("b1"),
                        ok(calculation(Json::array({roof("1500", "12", "Atap \"A\" [1]"), roof("550", "10", "x], {y")}),
                                       true)));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        const QString save = kApi + "calculation/104/b1/save";
        backend->onJson("POST", save, ok(nullptr));
        // Marks a choice as made without using the picker, so the list of files itself stays
        // empty.
        c->survey().imageFileMultiChosen = true;
        // Must run before the save, which sends the text built here. Two roofs are always loaded,
        // so the argument alone decides how many are written: with 1 only the first goes out.
        c->genrateRoofs(roofs);
        QVERIFY(awaitTask(c->fetchCalculationUpdate()));
        const auto req = backend->requestsTo(save).first();
        QCOMPARE(QString::fromUtf8(req.parts[0].body), text);
        // The field shows "1.500"; the dot is taken out again for the form.
        QCOMPARE(QString::fromUtf8(req.parts[1].body), QString("1500"));
        QCOMPARE(QString::fromUtf8(req.parts[3].body), QString("SUN-5K"));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Update Calculation Successfully"}, 5000);
        // The load at the start of the slot and one more after the accepted save.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(calculationPath("b1")).size(), 2, 5000);
        snacks.clear();
        backend->onJson("POST", save, refused());
        QVERIFY(!awaitTask(c->fetchCalculationUpdate()));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Failed to Update Calculation"}, 5000);
    }

    // Subjects: the add's form and texts, the removal's texts, and the last one removed in
    // "Survey" dropping the value to 0.
    void others() {
        CrmController* c = open();
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        backend->onJson("GET", othersPath("b1"), ok(subjects(1)));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailOther()));
        QCOMPARE(c->survey().othersValue(), 100.0);
        const QString store = kApi + "others/104/b1/store";
        backend->onJson("POST", store, refused());
        // As in roofsText, a choice is marked as made with no files in it, so the form below has
        // just the subject and the description.
        c->survey().imageFileMultiChosen = true;
        c->survey().subjectOther.current()->setText("Pagar");
        c->grid().descUploadSurvey.current()->setText("Besi");
        QVERIFY(!awaitTask(c->fetchAddImageBuildingOther()));
        // The refusal is told and the subject stays in its field, so the user can try again
        // without retyping it.
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(c->survey().subjectOther.text(), QString("Pagar"));
        backend->onJson("POST", store, ok(nullptr));
        QVERIFY(awaitTask(c->fetchAddImageBuildingOther()));
        // Both attempts are on record, so the accepted one is the last.
        const auto req = backend->requestsTo(store).last();
        QCOMPARE(req.parts.size(), 2);
        QCOMPARE(QString::fromUtf8(req.parts[0].body), QString("Pagar"));
        QCOMPARE(QString::fromUtf8(req.parts[1].body), QString("Besi"));
        QCOMPARE(snacks.last(), QString("Your image has been uploaded"));
        QVERIFY(c->survey().subjectOther.text().isEmpty());

        snacks.clear();
        const QString remove = kApi + "others/104/b1/o1/delete";
        backend->onJson("DELETE", remove, refused());
        QVERIFY(!awaitTask(c->fetchDeleteOther("o1")));
        backend->onJson("DELETE", remove, ok(nullptr));
        QVERIFY(awaitTask(c->fetchDeleteOther("o1")));
        // Here a refused removal has its own text, unlike that of a building picture. The two
        // texts are queued, hence the wait for both in order.
        QTRY_COMPARE_WITH_TIMEOUT(snacks, (QStringList{"Failed to Delete Other Building", "Delete Subject Other Building Succefuly"}), 5000);
        // The removal alone does not change this canned reply, so the empty list is registered by
        // hand before the reload.
        backend->onJson("GET", othersPath("b1"), ok(Json::array()));
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailOther()));
        QCOMPARE(c->survey().othersValue(), 0.0);
    }

    // The hand-over: its texts, then the proposal and the list reloaded; a refusal reloads nothing.
    void submitSurvey() {
        CrmController* c = open();
        const QString submit = kApi + "survey/104/submit";
        backend->onJson("POST", submit, refused());
        QVERIFY(!awaitTask(c->fetchSubmitSurveyLead()));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Submit Survey Unsuccessful"}, 5000);
        // Checked after the failure's text has appeared, when the refused hand-over has run to its
        // end.
        QVERIFY(backend->requestsTo(kApi + "proposal/104/show").isEmpty());
        snacks.clear();
        backend->onJson("POST", submit, ok(nullptr));
        QVERIFY(awaitTask(c->fetchSubmitSurveyLead()));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Submit Survey Successful"}, 5000);
        // Counts cover the whole slot, so exactly one request each also shows that the refused
        // attempt reloaded neither.
        QCOMPARE(backend->requestsTo(kApi + "proposal/104/show").size(), 1);
        QCOMPARE(backend->requestsTo(kLeadIndex).size(), 1);
    }
};

QB_TEST(CrmBuildingsTest)
#include "crm_buildings_test.moc"
