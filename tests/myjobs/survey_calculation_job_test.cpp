// The PV calculation page of a job's building: the survey's calculation page on the job's survey
// host. Its title and band, the building page's opener, a save on `leadId` in both outcomes with
// the job's edit flag, the roofs and files it sends, "Cancel" restoring what is stored, and
// "Save" downloading the attachments in another stage.
#include "patience.h"
#include "await_task.h"
#include "myjobs_fixture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_my_jobs.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "platform/desktop.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "request_parts.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using qb::Json;
using namespace myjobsfixture;

namespace {

const QString kJobCalc = "/api/v1/lead/calculation/104/b1";
const QString kJobCalcSave = kJobCalc + "/save";

Json jobCalcOk(Json data) { return Json{{"status", true}, {"message", "OK"}, {"data", std::move(data)}}; }

Json jobCalcSaved(const char* pcs, const QStringList& images = {}) {
    Json files = Json::array();
    for (const QString& u : images) files.push_back(Json{{"id", "i"}, {"image", u.toStdString()}});
    return Json{{"id", "c1"},
                {"roofs", Json::array({Json{{"id", "r"}, {"wp", "1200"}, {"pcs", pcs}, {"desc", "Barat"}}})},
                {"cables", Json::array({Json{{"dc_cable", "1500"}, {"ac_cable", "25"}, {"inverter_type", "SUN-5K"},
                                             {"inventer_qty", "2"}}})},
                {"images", files}};
}

struct JobCalcDesktop : qb::Desktop {
    QStringList files;
    QString folder;
    int folderAsked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
    QString pickFolder(QWidget*, const QString&) override {
        ++folderAsked;
        return folder;
    }
};

QString jobCalcLabel(QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

}  // namespace

class SurveyCalculationJobTest : public QObject {
    Q_OBJECT
    Rig rig;
    JobCalcDesktop desktop;
    QTemporaryDir dir;
    SnackLog snackLog;
    QStringList& snacks = snackLog.texts;

    MyjobsController* openJob(const QString& stage, const Json& saved) {
        rig.backend->onJson("GET", kJobCalc, jobCalcOk(saved));
        MyjobsController* c = rig.open();
        c->lists().leadId = "104";
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), stage);
        c->siteSurvey().survey.buildingId.set(c->siteSurvey().survey.ticket(), "b1");
        crm::building_detail::BuildingDetail b;
        b.id = "b1";
        b.name = "Gedung Utama";
        c->siteSurvey().survey.buildingDetail.set(c->siteSurvey().survey.ticket(), b);
        snacks.clear();
        return c;
    }
    // The building page's "Calculation" step on the job, pushing the job's page.
    SurveyCalculationViewMyJobs* openPage(MyjobsController* c) {
        QPointer<MyjobsController> guard(c);
        surveybuilding::openCalculation(c->surveyHost(), [guard](const QString&) -> QWidget* {
            return guard ? new SurveyCalculationViewMyJobs(guard) : nullptr;
        });
        qbtest::waitFor([] {
            auto* w = qb::Navigator::instance().currentWidget();
            return w && w->objectName() == "SurveyCalculationViewMyJobs";
        }, 5000);
        return qobject_cast<SurveyCalculationViewMyJobs*>(qb::Navigator::instance().currentWidget());
    }
    static void press(QWidget* root, const char* name) {
        // A page redraws on the next turns of the event loop.
        QWidget* w = nullptr;
        (void)qbtest::waitFor([&] { return (w = root->findChild<QWidget*>(QString::fromLatin1(name))) != nullptr; }, 2000);
        QVERIFY2(w, name);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
        else QTest::mouseClick(w, Qt::LeftButton);
    }
    // The field's editor once the page drawn in edit mode has enabled it.
    static QLineEdit* editor(QWidget* page, const QString& field) {
        QLineEdit* e = nullptr;
        (void)qbtest::waitFor([&] {
            auto* f = page->findChild<InputVeltaroText*>(field);
            e = f ? qobject_cast<QLineEdit*>(f->editor()) : nullptr;
            return e && e->isEnabled();
        }, 3000);
        return e;
    }
    // Replaces the field's text as a user would: everything selected, then the keys typed.
    static void type(QWidget* page, const QString& field, const QString& text) {
        QLineEdit* e = editor(page, field);
        QVERIFY2(e, qPrintable(field));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        desktop = JobCalcDesktop{};
        qb::Desktop::setInstance(&desktop);
        snackLog.attach();
    }
    void cleanup() {
        snackLog.detach();
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    // The opener's steps on the job: the page opens in read mode on the stored roofs, titled for
    // the job; the stored 1200 shows "1.200" and × 4 counts 4,80 kWp.
    void opensOnTheJob() {
        MyjobsController* c = openJob("Survey", jobCalcSaved("4"));
        c->isEditCalculation() = true;
        SurveyCalculationViewMyJobs* page = openPage(c);
        QVERIFY(page);
        QVERIFY(!c->isEditCalculation()());
        QVERIFY(c->hasCalculationData()());
        QCOMPARE(page->appBar()->titleLabel()->text(), QString("My Jobs Survey / Survey Result / Calculation"));
        QTRY_COMPARE(jobCalcLabel(page, "summaryTotalPower"), QString("4,80 kWp"));
        QCOMPARE(c->siteSurvey().survey.pvPanel.at(0)->text(), QString("1.200"));
        QVERIFY(page->findChild<QWidget*>("calculationEditContent"));
    }

    void submit_data() {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("snack");
        QTest::newRow("taken") << true << "Update Calculation Successfully";
        QTest::newRow("refused") << false << "Failed to Update Calculation";
    }
    // "Submit" on the job's flag: the save goes out on the job's lead, read mode after.
    void submit() {
        QFETCH(bool, taken);
        QFETCH(QString, snack);
        MyjobsController* c = openJob("Survey", jobCalcSaved("4"));
        SurveyCalculationViewMyJobs* page = openPage(c);
        QVERIFY(page);
        press(page, "calculationEditContent");
        QVERIFY(c->isEditCalculation()());
        // A file chosen in the attach dialog, and the roof's count typed anew.
        QFile picture(dir.filePath("atap.jpg"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("roof picture");
        picture.close();
        desktop.files = {picture.fileName()};
        auto& nav = qb::Navigator::instance();
        page->openAttach();
        press(nav.currentWidget(), "calculationChoosePicture");
        nav.popRoute(nav.currentRouteId());
        type(page, "roofQuantityPv0", "6");
        rig.backend->onJson("POST", kJobCalcSave, Json{{"status", taken}, {"message", "x"}});
        press(page, "calculationSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{snack}, 5000);
        QTRY_VERIFY(!c->isEditCalculation()());
        // The path names the job's lead and the open building; the body the roofs and the file.
        const QList<RecordedRequest> saves = rig.backend->requestsTo(kJobCalcSave);
        QCOMPARE(saves.size(), qsizetype(1));
        QCOMPARE(qbtest::formPart(saves[0], "roofs"), QString(R"({"Roof 1":{"wp":"1200","pcs":"6","desc":"Barat"}})"));
        QCOMPARE(qbtest::formPart(saves[0], "dc_cable"), QString("1500"));
        QCOMPARE(qbtest::fileParts(saves[0]), QStringList{"images[]=atap.jpg"});
    }

    void digitFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Wp as typed") << "roofPvPanel0" << "1500" << "1500";
        QTest::newRow("letters refused") << "roofQuantityPv0" << "1a2" << "12";
        QTest::newRow("cable as typed") << "calculationDcCable" << "25000" << "25000";
        QTest::newRow("description takes anything") << "roofDescPv0" << "Barat, {1}" << "Barat, {1}";
    }
    // The job's number fields take digits and keep them as typed, without grouping.
    void digitFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MyjobsController* c = openJob("Survey", jobCalcSaved("4"));
        SurveyCalculationViewMyJobs* page = openPage(c);
        QVERIFY(page);
        press(page, "calculationEditContent");
        QLineEdit* e = editor(page, field);
        QVERIFY(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), shown);
    }

    // "Cancel": read mode at once, then the stored roofs, fields and totals again.
    void cancel() {
        MyjobsController* c = openJob("Survey", jobCalcSaved("4"));
        SurveyCalculationViewMyJobs* page = openPage(c);
        QVERIFY(page);
        QTRY_COMPARE(jobCalcLabel(page, "summaryTotalPower"), QString("4,80 kWp"));
        press(page, "calculationEditContent");
        type(page, "roofPvPanel0", "600");
        type(page, "calculationDcCable", "9");
        press(page, "calculationAddRoof");
        QTRY_COMPARE(jobCalcLabel(page, "summaryTotalPower"), QString("2,40 kWp"));
        QCOMPARE(c->siteSurvey().survey.pvPanel.size(), qsizetype(2));
        press(page, "calculationCancel");
        QVERIFY(!c->isEditCalculation()());
        QTRY_COMPARE_WITH_TIMEOUT(jobCalcLabel(page, "summaryTotalPower"), QString("4,80 kWp"), 5000);
        QCOMPARE(c->siteSurvey().survey.pvPanel.size(), qsizetype(1));
        QCOMPARE(c->siteSurvey().survey.pvPanel.at(0)->text(), QString("1.200"));
        QCOMPARE(c->siteSurvey().survey.dcCable.text(), QString("1.500"));
        auto* count = page->findChild<InputVeltaroText*>("roofQuantityPv0");
        QVERIFY(count && !count->editor()->isEnabled());
    }

    // Outside "Survey": no stage button, and "Save" hands every attachment, in order, to the
    // download routine, which saves them into the chosen folder.
    void anotherStageSaves() {
        QTemporaryDir folder;
        desktop.folder = folder.path();
        QStringList urls;
        for (const QString n : {"b_roof.pdf", "a_plan.pdf"}) {
            ScriptedReply r;
            r.body = n.toUtf8();
            rig.backend->on("GET", "/files/" + n, r);
            urls << rig.backend->baseUrl() + "files/" + n;
        }
        MyjobsController* c = openJob("Proposal", jobCalcSaved("4", urls));
        SurveyCalculationViewMyJobs* page = openPage(c);
        QVERIFY(page);
        QVERIFY(!page->findChild<QWidget*>("calculationEditContent"));
        rig.backend->clearRequests();
        press(page, "calculationSave");
        QCOMPARE(desktop.folderAsked, 1);
        QTRY_COMPARE_WITH_TIMEOUT(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
                                  (QStringList{"a_plan.pdf", "b_roof.pdf"}), 5000);
        QStringList asked;
        for (const auto& r : rig.backend->requests()) asked << r.path;
        QCOMPARE(asked, (QStringList{"/files/b_roof.pdf", "/files/a_plan.pdf"}));
    }
};

QB_TEST(SurveyCalculationJobTest)
#include "survey_calculation_job_test.moc"
