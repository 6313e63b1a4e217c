// The site survey work of a job on `MyjobsController`: the wiring onto the shared survey work
// (values and progress, the split, the stale building, the calculation save) and what differs
// from the CRM (quoted building names, the "Others" text, `leadId` in every call, no reloads
// after uploads, progress in any stage, outcomes with the reply's message).
#include "await_task.h"
#include "myjobs_fixture.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/survey_sub_categories.h"
#include "presentation/crm/controllers/survey_work.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "test_registry.h"

#include <QTemporaryDir>

using qb::Json;
using namespace myjobsfixture;
using surveywork::Outcome;

namespace {

// Runs the controller's survey calls against the scripted backend and checks the state, the
// messages and the exact requests they leave behind. The helpers below build paths and reply
// bodies for lead 104; `openJob` binds that lead and a stage, and each case then binds a building
// by opening it or by setting its id. The backend, the picker and the message log are shared by
// the cases, so `init` sets them up and `cleanup` takes them down again. A reply is scripted
// before the call that uses it, and scripting a path again replaces its reply.
const QString kJobApi = "/api/v1/lead/";
const QString kJobList = kJobApi + "building/104/index";
const QString kJobContacts = kJobApi + "contact/104";

QString jobDetailPath(const QString& b) { return kJobApi + "building/104/" + b + "/show"; }
QString jobOthersPath(const QString& b) { return kJobApi + "others/104/" + b; }
QString jobCalculationPath(const QString& b) { return kJobApi + "calculation/104/" + b; }
// `progressSent` matches on the part of this path before the lead, so the two have to change
// together.
QString jobProgressPath(const QString& b) { return kJobApi + "building/progress/104/" + b + "/update"; }

// Wraps the payload as the service's replies do; a null payload serves both the writes and a
// building without a calculation.
Json jobOk(Json data) { return Json{{"status", true}, {"message", "OK"}, {"data", std::move(data)}}; }
Json jobRefused() { return Json{{"status", false}, {"message", "Ditolak server"}}; }

// Category and sub-category are passed in as text, so a case can also build a pair that matches no
// row.
Json jobPicture(int id, QStringView category, QStringView sub) {
    return Json{{"id", std::to_string(id)},
                {"category", category.toString().toStdString()},
                {"category_sub", sub.toString().toStdString()},
                {"image", "https://files.example/p.jpg"}};
}

// A building with one picture in each sub-category row of `rows`.
Json jobBuilding(const QString& id, const QList<int>& rows) {
    // `rows` are indexes into the table the application itself sorts pictures by, so each pair
    // matches exactly. Ids count up from 1 whatever the rows are: {1, 4} gives pictures "1" and
    // "2".
    Json images = Json::array();
    int n = 0;
    for (int r : rows)
        images.push_back(jobPicture(++n, crmsurvey::surveySubCategories[r].category,
                                    crmsurvey::surveySubCategories[r].categorySub));
    return Json{{"id", id.toStdString()}, {"name", "Gedung A"}, {"created_by", "7"}, {"images", images}};
}

// A count of 0 gives an empty array, not null; the ids run "o1", "o2" and so on.
Json jobSubjects(int count) {
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back(Json{{"id", "o" + std::to_string(i)}, {"subject", "Pagar"}, {"files", Json::array()}});
    return rows;
}

// The numbers go in as texts without thousands dots, the form the save has to send back.
Json jobRoof(const std::string& wp, const std::string& pcs, const std::string& desc) {
    return Json{{"id", "r"}, {"wp", wp}, {"pcs", pcs}, {"desc", desc}};
}

// One cable row goes with any roofs. Its DC length "1500" is long enough to show the dot added for
// display and left out of the save.
Json jobCalculation(Json roofs) {
    Json cable = Json::array({Json{{"dc_cable", "1500"}, {"ac_cable", "25"}, {"inverter_type", "SUN-5K"}, {"inventer_qty", "2"}}});
    return Json{{"id", "c1"}, {"roofs", std::move(roofs)}, {"cables", cable}, {"images", Json::array()}};
}

// Returns the files the case has set and notes how often and with which extensions it was asked.
// An empty `files` list stands for a cancelled dialog.
struct JobPicker : qb::Desktop {
    QStringList files;
    QStringList lastExtensions;
    int asked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& extensions, bool) override {
        ++asked;
        lastExtensions = extensions;
        return files;
    }
};

}  // namespace

class MyJobsSurveyWorkTest : public QObject {
    Q_OBJECT
    Rig rig;
    FakeBackend* backend = nullptr;
    QStringList snacks;
    JobPicker picker;

    // Binds the lead and the stage but no building. The log is emptied last, so messages from
    // opening the page do not count.
    MyjobsController* openJob(const QString& stage = "Survey") {
        MyjobsController* c = rig.open();
        c->lists().leadId = "104";
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), stage);
        snacks.clear();
        return c;
    }
    // Scripts the three loads that opening a building starts, and the PUT that closing it sends.
    // Call it before `openBuilding`.
    void serveBuilding(const QString& id, const Json& detail, const Json& others, const Json& calc) {
        backend->onJson("GET", jobDetailPath(id), jobOk(detail));
        backend->onJson("GET", jobOthersPath(id), jobOk(others));
        backend->onJson("GET", jobCalculationPath(id), jobOk(calc));
        backend->onJson("PUT", jobProgressPath(id), jobOk(nullptr));
    }
    // Gives each progress call as path and value, for example
    // "/api/v1/lead/building/progress/104/b1/update=45", so one comparison covers building, number
    // and count of calls.
    QStringList progressSent() const {
        QStringList out;
        for (const auto& r : backend->requests())
            if (r.path.startsWith(kJobApi + "building/progress/")) out << r.path + "=" + r.formValue("progress_buildings");
        return out;
    }
    // The order is fixed: outside, inside, electrical, others, calculation. The expected lists in
    // the cases follow it.
    static QList<double> valuesOf(const MyjobsController* c) {
        const CrmSurveyState& s = c->siteSurvey().survey;
        return {s.outsideValue(), s.insideValue(), s.electricalValue(), s.othersValue(), s.calculationValue()};
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        snacks.clear();
        // The alert object is shared by the whole program; its timings are cut to 1 here so that
        // queued messages follow one another quickly, and `cleanup` sets them back.
        AlertVeltaro::instance().setTimings(1, 1);
        // Copies each message as it is shown, since the alert itself only knows the current one.
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        picker = JobPicker{};
        qb::Desktop::setInstance(&picker);
        // Closing a building and writing one both reload this list, so it has a reply in every
        // case.
        backend->onJson("GET", kJobList, jobOk(Json{{"data", Json::array({Json{{"id", "b1"}, {"name", "Gedung A"}}})}}));
    }
    void cleanup() {
        // Needed for the next case: `init` connects again, and an old connection left in place
        // would log each message twice.
        disconnect(&AlertVeltaro::instance(), nullptr, this, nullptr);
        qb::Desktop::setInstance(nullptr);
        rig.stop();
        AlertVeltaro::instance().setTimings(3000, 1000);
    }

    void valuesAndProgress_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("calc");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("progress");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Row 1 is one of the four outside rows and gives 25; row 4 is the only inside row and
        // gives 100. The calculation counts 100, so the progress is (25 + 100 + 0 + 0 + 100) / 5 =
        // 45.
        QTest::newRow("survey, sketch and roof frame, a calculation")
            << "Survey" << QList<int>{1, 4} << 0 << true << QList<double>{25, 100, 0, 0, 100} << "45";
        // Rows 0 to 3 fill the outside; 5, 6 and 7 are three of the five electrical rows and give
        // 60. One subject is enough for 100 under others: (100 + 0 + 60 + 100 + 0) / 5 = 52.
        QTest::newRow("survey, outside and three electrical, a subject")
            << "Survey" << QList<int>{0, 1, 2, 3, 5, 6, 7} << 1 << false << QList<double>{100, 0, 60, 100, 0} << "52";
        // Everything is there, yet a draft counts 0 throughout: the stage overrides what was
        // loaded.
        QTest::newRow("draft") << "Draft" << all << 1 << true << QList<double>{0, 0, 0, 0, 0} << "0";
        // The opposite of the draft: nothing is loaded and each value is 100. The empty stage in
        // the next row behaves the same.
        QTest::newRow("proposal") << "Proposal" << QList<int>{} << 0 << false << QList<double>{100, 100, 100, 100, 100}
                                  << "100";
        QTest::newRow("empty stage") << "" << QList<int>{} << 0 << false << QList<double>{100, 100, 100, 100, 100}
                                     << "100";
    }
    // The five values after the three loads; closing the building sends the progress in any stage.
    void valuesAndProgress() {
        QFETCH(QString, stage);
        QFETCH(QList<int>, rows);
        QFETCH(int, others);
        QFETCH(bool, calc);
        QFETCH(QList<double>, values);
        QFETCH(QString, progress);
        serveBuilding("b1", jobBuilding("b1", rows), jobSubjects(others),
                      calc ? jobCalculation(Json::array()) : Json(nullptr));
        MyjobsController* c = openJob(stage);
        // Not awaited: `closeBuilding` below waits for the loads this starts before it works out
        // the progress.
        c->openBuilding("b1");
        QVERIFY(awaitTask(c->closeBuilding()));
        QCOMPARE(valuesOf(c), values);
        QCOMPARE(progressSent(), QStringList{jobProgressPath("b1") + "=" + progress});
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kJobList).size(), 1, 5000);
    }

    // Exact pairs only: one letter's case off lands nowhere and counts for nothing.
    void split() {
        // The first pair is spelled exactly as in the table; the second has a small "l" in
        // "lokasi" where the table has a capital one.
        Json images = Json::array({jobPicture(1, u"Electrical", u"Lokasi panel PLTS, Inverter & energy meter"),
                                   jobPicture(2, u"Outside", u"Sketsa lokasi")});
        serveBuilding("b1", Json{{"id", "b1"}, {"name", "Gedung A"}, {"images", images}}, jobSubjects(0), nullptr);
        MyjobsController* c = openJob();
        // Binds "b1" for the load below, since nothing else in the case names a building.
        c->surveyWork().beginOpening("b1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetail()));
        const CrmSurveyState& s = c->siteSurvey().survey;
        // Listed in the order of the table's rows, so the 1 expected at index 8 is
        // `electricalFour`.
        const QList<const qb::GroupRxList<CrmSurveyPicture>*> lists{
            &s.outsideOne,    &s.outsideTwo,    &s.outsideThree,  &s.outsideFour,   &s.insideOne,
            &s.electricalOne, &s.electricalTwo, &s.electricalThree, &s.electricalFour, &s.electricalFive};
        QList<qsizetype> sizes;
        for (const auto* l : lists) sizes << l->size();
        QCOMPARE(sizes, (QList<qsizetype>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
        QCOMPARE(s.outsideValue(), 0.0);
        // One of five electrical rows filled makes 20, while the unmatched picture leaves the
        // outside at 0.
        QCOMPARE(s.electricalValue(), 20.0);
    }

    void staleBuilding_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("B loads") << false;
        QTest::newRow("B's others load fails") << true;
    }
    // A, fully loaded; then B with held loads: closing B never sends A's values, and a failed
    // load of B sends nothing.
    void staleBuilding() {
        QFETCH(bool, failing);
        serveBuilding("bA", jobBuilding("bA", {0, 1, 2, 3, 4}), jobSubjects(1), jobCalculation(Json::array()));
        serveBuilding("bB", jobBuilding("bB", {}), jobSubjects(0), nullptr);
        // Replaces the reply `serveBuilding` has just scripted, so only the others load of B
        // fails.
        if (failing) backend->onJson("GET", jobOthersPath("bB"), jobRefused());
        MyjobsController* c = openJob();
        c->openBuilding("bA");
        // A has to be fully in the state before B is opened; otherwise there would be no old
        // values that could leak into B's progress.
        QTRY_COMPARE_WITH_TIMEOUT(valuesOf(c), (QList<double>{100, 100, 0, 100, 100}), 5000);
        // Matches B's paths alone, so its loads stay unanswered until they are released.
        backend->hold([](const RecordedRequest& r) { return r.path.contains("/bB"); });
        c->openBuilding("bB");
        // The three held calls are B's detail, others and calculation.
        QTRY_COMPARE_WITH_TIMEOUT(backend->heldCount(), 3, 5000);
        bool done = false, sent = false;
        // The lambda is kept in a variable because its captures live in the lambda object, which
        // must outlast the suspended coroutine; `closing` keeps the task itself alive.
        auto closer = [&]() -> QCoro::Task<> {
            sent = co_await c->closeBuilding();
            done = true;
        };
        auto closing = closer();
        QVERIFY(!done);
        // Sending now would report A's values for B: (100 + 100 + 0 + 100 + 100) / 5 = 80.
        QVERIFY(progressSent().isEmpty());
        // Holding ends before the release, because the progress call for B matches the same filter
        // and would otherwise be held in its turn.
        backend->stopHolding();
        backend->releaseAll();
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QCOMPARE(sent, !failing);
        // B has no pictures, no subjects and no calculation, so the right value is 0. That differs
        // from A's 80, so a mix-up would show.
        QCOMPARE(progressSent(), failing ? QStringList{} : QStringList{jobProgressPath("bB") + "=0"});
    }

    // Loaded roofs as texts and totals; twelve roofs in one object, byte for byte; the numbers
    // without dots; no file part without a pick in the calculation's dialog; the outcome's texts.
    void calculation() {
        Json roofs = Json::array({jobRoof("550", "12", "Utara"), jobRoof("1000", "1", "Selatan")});
        backend->onJson("GET", jobCalculationPath("b1"), jobOk(jobCalculation(roofs)));
        MyjobsController* c = openJob();
        CrmSurveyState& s = c->siteSurvey().survey;
        // The building is bound without opening it, so the calculation is the only one of its
        // loads to run.
        s.buildingId.set(s.ticket(), "b1");
        QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation()));
        QVERIFY(c->hasCalculationData()());
        QCOMPARE(c->calculationSurveyData()().roofs.size(), 2);
        QCOMPARE(s.pvPanel.at(0)->text(), QString("550"));
        QCOMPARE(s.quantityPv.at(0)->text(), QString("12"));
        // Numbers get a dot for thousands when they are put in the fields; the save further down
        // has to strip it again.
        QCOMPARE(s.pvPanel.at(1)->text(), QString("1.000"));
        QCOMPARE(s.dcCable.text(), QString("1.500"));
        c->calculateTotal();
        // Panel power times quantity, summed over the roofs: 550 x 12 + 1000 x 1 = 7600. The
        // quantities add up to 12 + 1 = 13.
        QCOMPARE(s.totalPvPanel(), 7600.0);
        QCOMPARE(s.totalQuantityPv(), 13.0);

        // Twelve roofs in edit mode: the first two loaded, ten added and typed.
        for (int i = 2; i < 12; ++i) {
            c->addRoof();
            c->editRoofPanel(i, QString::number(i + 1));
            // An emptied quantity is read as 0 and shown as "0", so the ten new roofs leave the
            // total at 13.
            c->editRoofQuantity(i, QString());
            // Only the last roof gets a description, one with quotes, a comma and brackets, to
            // show that such text cannot break the joined object.
            s.descPv.at(i)->setText(i == 11 ? "a \"b\" [c], {d" : "");
        }
        QCOMPARE(s.roofsLength(), 12);
        QCOMPARE(s.quantityPv.at(5)->text(), QString("0"));
        QCOMPARE(s.totalQuantityPv(), 13.0);
        QString expected = "{\"Roof 1\":{\"wp\":\"550\",\"pcs\":\"12\",\"desc\":\"Utara\"}, "
                           "\"Roof 2\":{\"wp\":\"1000\",\"pcs\":\"1\",\"desc\":\"Selatan\"}";
        // `%1` stands twice in the pattern, and a single `arg(k)` fills both: roof 3 has wp "3",
        // as typed in the loop above. The quotes in the last description are expected with a
        // backslash before them.
        for (int k = 3; k <= 12; ++k)
            expected += QString(", \"Roof %1\":{\"wp\":\"%1\",\"pcs\":\"0\",\"desc\":\"%2\"}")
                            .arg(k)
                            .arg(k == 12 ? "a \\\"b\\\" [c], {d" : "");
        expected += "}";
        // Builds the text for the given number of roofs, which the saves below send as their first
        // part; it has to run after the last edit.
        c->genrateRoofs(s.roofsLength());

        const QString save = kJobApi + "calculation/104/b1/save";
        backend->onJson("POST", save, jobRefused());
        // A pick, a note and a subject that belong to other dialogs: a refused save must leave
        // them alone, and they must not travel with a save that is taken.
        c->siteSurvey().imageFileMulti.assign({"/tmp/elsewhere.jpg"});
        c->siteSurvey().descUploadSurvey.current()->setText("catatan");
        s.subjectOther.current()->setText("Pagar");
        QVERIFY(!awaitTask(c->fetchCalculationUpdate()).taken);
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Failed to Update Calculation"}, 5000);
        QCOMPARE(c->siteSurvey().imageFileMulti.size(), 1);
        QCOMPARE(c->siteSurvey().descUploadSurvey.text(), QString("catatan"));

        snacks.clear();
        backend->onJson("POST", save, jobOk(nullptr));
        const Outcome outcome = awaitTask(c->fetchCalculationUpdate());
        QVERIFY(outcome.taken);
        QCOMPARE(outcome.message, QString("OK"));
        const auto req = backend->requestsTo(save).last();
        // Five text parts and no file, although `imageFileMulti` still holds a path.
        QCOMPARE(req.parts.size(), 5);  // a file picked elsewhere is not the calculation's
        QCOMPARE(QString::fromUtf8(req.parts[0].body), expected);
        // The field shows "1.500", and the dot is gone from what is sent.
        QCOMPARE(QString::fromUtf8(req.parts[1].body), QString("1500"));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Update Calculation Successfully"}, 5000);
        // The first load makes one and the reload after the taken save the second; the refused
        // save asked for nothing.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(jobCalculationPath("b1")).size(), 2, 5000);
        // After a taken save the pick, the note and the subject are emptied, though none of them
        // was sent.
        QVERIFY(c->siteSurvey().imageFileMulti.isEmpty());
        QCOMPARE(c->siteSurvey().descUploadSurvey.text(), QString());
        QCOMPARE(s.subjectOther.text(), QString());

        // No roof sends an empty text.
        c->genrateRoofs(0);
        QVERIFY(awaitTask(c->fetchCalculationUpdate()).taken);
        QCOMPARE(QString::fromUtf8(backend->requestsTo(save).last().parts[0].body), QString());
    }

    void writes_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("reply");  // 0 taken, 1 status false, 2 a 500, 3 no readable reply
        QTest::addColumn<QString>("shown");
        // The same index is used for `texts` and `names` here and for `ops` and `run` in `writes`;
        // a new operation needs an entry at the same place in all four.
        const QStringList texts{"Add Building \"Gedung A\" Successful", "Update Building \"Gedung A\" Successful",
                                "Delete Building \"Gedung A\" Successful",
                                "Update Contact Person Engineer Successful",
                                "Update Contact Person Engineer \"Budi\" Successful",
                                "Delete Contact Person Engineer \"Budi\" Successful"};
        const char* names[] = {"building add", "building rename", "building removal",
                               "contact add", "contact edit", "contact removal"};
        const char* replies[] = {"taken", "refused", "500", "no reply"};
        // Six operations with four replies each make 24 rows, tagged like "contact edit, refused".
        // Only the taken ones carry a text; for the others the empty string means that no message
        // is expected.
        for (int op = 0; op < 6; ++op)
            for (int reply = 0; reply < 4; ++reply)
                QTest::newRow(qPrintable(QString("%1, %2").arg(names[op], replies[reply])))
                    << op << reply << (reply == 0 ? texts[op] : QString());
    }
    // Each write on `leadId` with its text and its list reloaded on success; silence and unchanged
    // fields otherwise, the outcome carrying the refusal's message. The texts are read from the
    // holders the dialogs put in place last.
    void writes() {
        QFETCH(int, op);
        QFETCH(int, reply);
        QFETCH(QString, shown);
        // For each operation, the call it must send and the list it must reload. Renaming a
        // building is a real PUT, whereas editing a contact is a POST that names PUT in a form
        // field.
        const struct {
            const char* method;
            QString path;
            QString reload;
        } ops[] = {
            {"POST", kJobApi + "building/104/store", kJobList},
            {"PUT", kJobApi + "building/104/b1/update", kJobList},
            {"DELETE", kJobApi + "building/104/b1/delete", kJobList},
            {"POST", kJobApi + "contact/104/store", kJobContacts},
            {"POST", kJobApi + "contact/104/p1/update", kJobContacts},
            {"DELETE", kJobApi + "contact/104/p1/delete", kJobContacts},
        };
        const auto& w = ops[op];
        if (reply == 0) backend->onJson(w.method, w.path, jobOk(nullptr));
        else if (reply == 1) backend->onJson(w.method, w.path, jobRefused());
        else if (reply == 2) backend->onJson(w.method, w.path, Json{{"message", "Server Error"}}, 500);
        else backend->on(w.method, w.path, ScriptedReply{200, "<html>busy</html>", "text/html"});
        backend->onJson("GET", kJobContacts, jobOk(Json{{"data", Json::array()}}));
        backend->onJson("GET", jobDetailPath("b1"), jobOk(jobBuilding("b1", {})));
        MyjobsController* c = openJob();
        MyjobsSurveyWorkState& st = c->siteSurvey();
        st.survey.buildingId.set(st.survey.ticket(), "b1");
        // "stale" goes into a holder that `renew` then replaces, so a write still reading the old
        // holder would send that text in place of "Gedung A".
        st.survey.buildingName.current()->setText("stale");
        st.survey.buildingName.renew();
        st.survey.buildingName.current()->setText("Gedung A");
        // The id for the contact edit and removal; it appears as "p1" in their paths.
        st.contacts.contactPersonEngineerId.set(st.contacts.ticket(), "p1");
        st.contacts.contactPersonEngineerName.renew();
        st.contacts.contactPersonEngineerName.current()->setText("Budi");
        st.contacts.contactPersonEngineerPhone.current()->setText("0812");
        // In the order of `ops`, so one index picks both the method to call and what it is
        // expected to send.
        QCoro::Task<Outcome> (MyjobsController::*run[])() = {
            &MyjobsController::fetchLeadBuildingListAdd,
            &MyjobsController::fetchLeadBuildingDetailEdit,
            &MyjobsController::fetchLeadBuildingDetailDelete,
            &MyjobsController::fetchLeadContactPersonEngineerListAdd,
            &MyjobsController::fetchLeadContactPersonEngineerListEdit,
            &MyjobsController::fetchLeadContactPersonEngineerListDelete,
        };
        // Copied out first: GCC 12's bounds check reads a wrong index in a call through an element.
        const auto call = run[op];
        const Outcome outcome = awaitTask((c->*call)());
        QCOMPARE(outcome.taken, reply == 0);
        if (reply == 1) QCOMPARE(outcome.message, QString("Ditolak server"));
        const auto sent = backend->requestsTo(w.path);
        // One request whatever the reply: a failed write is not sent again.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QString(w.method));
        // Only adding and renaming carry a name; the removals name their target by the path alone.
        if (op == 0 || op == 1) QCOMPARE(sent.first().formValue("name"), QString("Gedung A"));
        if (op == 3 || op == 4) QCOMPARE(sent.first().formValue("name"), QString("Budi"));
        if (op == 4) QCOMPARE(sent.first().formValue("_method"), QString("PUT"));
        if (reply == 0) {
            QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{shown}, 5000);
            // The list is polled because the reload may still be under way when the write's
            // outcome is returned.
            QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(w.reload).size(), 1, 5000);
        } else {
            QVERIFY(snacks.isEmpty());
            QVERIFY(backend->requestsTo(w.reload).isEmpty());
            // The typed name survives a failed write, so the user can try again without typing it
            // anew.
            QCOMPARE(st.survey.buildingName.text(), QString("Gedung A"));
        }
        // Each call under the lead prefix must carry this lead, reloads included; calls to other
        // addresses are not looked at.
        for (const auto& r : backend->requests())
            if (r.path.startsWith(kJobApi)) QVERIFY2(r.path.contains("/104"), qPrintable(r.path));
    }

    // The upload's parts in order, one "images[]" per file by base name; success empties the
    // picks and notes and reloads nothing; failure shows the file-size text and keeps them.
    void pictureUpload() {
        QTemporaryDir dir;
        QStringList files;
        for (const char* name : {"atap.jpg", "panel.png"}) {
            // Real files, because the upload has to read them. Each is closed at the end of its
            // loop pass, so its content is on disk before the upload starts.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            files << f.fileName();
        }
        const QString store = kJobApi + "building/image/b1/store";
        backend->onJson("POST", store, jobRefused());
        MyjobsController* c = openJob();
        MyjobsSurveyWorkState& st = c->siteSurvey();
        st.survey.buildingId.set(st.survey.ticket(), "b1");
        // Comes before the pick and the note, in the order a user goes through the dialog.
        c->openSurveyPictureUpload();
        picker.files = files;
        c->pickImagMultiple(nullptr);
        st.descUploadSurvey.current()->setText("retak");
        QVERIFY(!awaitTask(c->fetchAddImageBuilding("Outside", "Sketsa Lokasi")).taken);
        QTRY_COMPARE_WITH_TIMEOUT(snacks.size(), 1, 5000);
        QVERIFY(snacks.first().startsWith("Unable to upload picture"));
        // The refused upload keeps both picks and the note, and the second attempt below relies on
        // them: nothing is picked or typed again.
        QCOMPARE(st.imageFileMulti.size(), 2);
        QCOMPARE(st.descUploadSurvey.text(), QString("retak"));

        snacks.clear();
        backend->onJson("POST", store, jobOk(nullptr));
        // Drops the refused attempt, so that the count at the end covers the second upload alone.
        backend->clearRequests();
        QVERIFY(awaitTask(c->fetchAddImageBuilding("Outside", "Sketsa Lokasi")).taken);
        const auto req = backend->requestsTo(store).last();
        QStringList names, values;
        for (const auto& p : req.parts) {
            names << p.name;
            // A file part is listed by its file name and a text part by its content. The names
            // carry no directory, which shows that only the base name is sent.
            values << (p.fileName.isEmpty() ? QString::fromUtf8(p.body) : p.fileName);
        }
        QCOMPARE(names, (QStringList{"lead_id", "type", "category", "category_sub", "desc", "images[]", "images[]"}));
        QCOMPARE(values, (QStringList{"104", "Survey", "Outside", "Sketsa Lokasi", "retak", "atap.jpg", "panel.png"}));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Your image has been uploaded"}, 5000);
        QVERIFY(st.imageFileMulti.isEmpty());
        QCOMPARE(st.descUploadSurvey.text(), QString());
        // Nothing reloads: the upload is the only call.
        QCOMPARE(backend->requests().size(), 1);
    }

    void othersDelete_data() {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::newRow("taken") << true << "Delete Subject Other Building Successfully";
        QTest::newRow("refused") << false << "Failed to Delete Other Building";
    }
    void othersDelete() {
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        const QString path = kJobApi + "others/104/b1/o1/delete";
        backend->onJson("DELETE", path, taken ? jobOk(nullptr) : jobRefused());
        MyjobsController* c = openJob();
        c->siteSurvey().survey.buildingId.set(c->siteSurvey().survey.ticket(), "b1");
        QCOMPARE(awaitTask(c->fetchDeleteOther("o1")).taken, taken);
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{shown}, 5000);
        // The controller's delete reloads nothing, taken or not; the reload seen on the "Others"
        // page is started by its dialog.
        QVERIFY(backend->requestsTo(jobOthersPath("b1")).isEmpty());
    }

    // Both pickers offer the 23 extensions in order; a cancelled dialog keeps the earlier files.
    void pickers() {
        MyjobsController* c = openJob();
        MyjobsSurveyWorkState& st = c->siteSurvey();
        picker.files = {"/data/a.jpg", "/data/b.mp4"};
        c->pickImagMultiple(nullptr);
        QCOMPARE(picker.lastExtensions, CrmController::multipleFileExtensions());
        // The count and both ends are pinned as well, since comparing with the shared list alone
        // would not notice a change made in that list.
        QCOMPARE(picker.lastExtensions.size(), 23);
        QCOMPARE(picker.lastExtensions.first(), QString("jpg"));
        QCOMPARE(picker.lastExtensions.last(), QString("xls"));
        picker.files = {"/data/c.pdf"};
        // Goes to `imageFile`, a field apart from the multiple picks, so neither kind of pick
        // replaces the other.
        c->pickImageFile(nullptr);
        QCOMPARE(picker.lastExtensions, CrmController::multipleFileExtensions());
        QCOMPARE(st.imageFile(), QString("/data/c.pdf"));
        // From here on the dialog counts as cancelled, and what was picked before must stay.
        picker.files = {};
        c->pickImagMultiple(nullptr);
        c->pickImageSingle(nullptr);
        // Two picks with files and two cancelled ones: the dialog did open each time, so the
        // unchanged fields below are not due to a picker that never ran.
        QCOMPARE(picker.asked, 4);
        QCOMPARE(st.imageFileMulti(), (QStringList{"/data/a.jpg", "/data/b.mp4"}));
        QCOMPARE(st.imageFile(), QString("/data/c.pdf"));
    }
};

QB_TEST(MyJobsSurveyWorkTest)
#include "myjobs_survey_work_test.moc"
