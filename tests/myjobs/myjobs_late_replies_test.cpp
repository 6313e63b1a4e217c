// The open job on My Jobs: a reply still on its way for job A, released after job B has opened,
// shows nothing under B, ends no veil of B's, and what is written afterwards goes to B.
#include "myjobs_fixture.h"

#include "crm_samples.h"
#include "record_lists_replies.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/survey_work.h"
#include "presentation/myjobs/controllers/myjobs_grid_state.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/desktop.h"
#include "test_registry.h"

#include <QTemporaryDir>

using qb::Json;
using namespace myjobsfixture;

namespace {

// What the open job's page and state hold, one text per row, each naming its job.
QStringList jobShown(MyjobsController* c) {
    QStringList out;
    const MyjobsInstallationState& i = c->installation();
    if (i.detailInstallation().id) out << "job " + *i.detailInstallation().id;
    for (const auto& p : i.proposedInstallation()) out << "picture of " + p.projectId.value_or("?");
    for (const auto& d : i.engineerReportFile()) out << "report of " + d.projectId.value_or("?");
    const MyjobsSurveyWorkState& w = c->siteSurvey();
    for (const auto& r : w.survey.buildingList()) out << "building of " + r.projectId.value_or("?");
    for (const auto& r : w.contacts.contactPersonEngineerList()) out << "contact of " + r.projectId.value_or("?");
    for (const auto& r : c->gridConnections().gridLeadList()) out << "connection of " + r.projectId.value_or("?");
    const CrmTechnicalState& t = c->gridTechnical();
    if (!t.connectionNameDetail().isEmpty()) out << "specification " + t.connectionNameDetail();
    if (!t.powerCapacity.text().isEmpty()) out << "capacity of " + t.powerCapacity.text();
    return out;
}

}  // namespace

class MyjobsLateRepliesTest : public QObject {
    Q_OBJECT
    Rig rig;
    FakeBackend* backend = nullptr;
    QTemporaryDir dir;
    QString jobA, jobB;
    bool bFails = false;

    // Row `row` of the installation list opened, its loads over.
    bool openJob(MyjobsController* c, int row) {
        if (!finishes(c->openInstallationJob(row))) return false;
        return Rig::idle(c);
    }
    // The row's work on the open job (opening it is the work of the first row).
    QCoro::Task<> work(MyjobsController* c, const QString& what, int row) {
        if (what == u"job") co_await c->openInstallationJob(row);
        else if (what == u"report files") co_await c->fetchDocumentList(c->lists().leadId());
        else if (what == u"picture upload") {
            c->imageFile() = dir.filePath("panel.png");
            co_await c->fetchSaveImageProposedInstallation();
        } else if (what == u"buildings") co_await c->fetchLeadBuildingList();
        else if (what == u"contact persons") (void)co_await c->fetchLeadContactPersonEngineerList();
        else if (what == u"connections") co_await c->fetchContectionListMyJobs();
        else if (what == u"specification")
            (void)co_await c->openTechnicalSpesification(recordlists::connectionOf(c->lists().leadId()));
    }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("panel.png")));
    }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        jobA = sample::installationJobIds().at(0);
        jobB = sample::installationJobIds().at(1);
        recordlists::serve(*backend, [this](const QString& job) { return job == jobB && bFails; });
    }
    void cleanup() { rig.stop(); }

    void lateReplyOfTheJobBefore_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("held");  // method and path; "%1" is job A
        QTest::addColumn<bool>("bFails");
        const QList<QPair<const char*, const char*>> rows{
            {"job", "GET /api/v1/myjob/installation/%1/edit"},
            {"report files", "GET /api/v1/lead/docs/%1/index"},
            {"picture upload", "POST /api/v1/lead/image/store"},
            {"buildings", "GET /api/v1/lead/building/%1/index"},
            {"contact persons", "GET /api/v1/lead/contact/%1"},
            {"connections", "GET /api/v1/lead/connection/index"},
            {"specification", "GET /api/v1/lead/connection/technical_spesification/c%1/show"},
        };
        for (const auto& [what, held] : rows) {
            QTest::addRow("%s", what) << what << held << false;
            QTest::addRow("%s, B fails", what) << what << held << true;
        }
    }
    // Job A's reply is held while job B opens and does the same; A's reply then lands: B's page
    // and state hold nothing of A, A's upload reloads nothing, the veil is B's, and a save
    // afterwards goes to B's path with B's values.
    void lateReplyOfTheJobBefore() {
        QFETCH(QString, what);
        QFETCH(QString, held);
        QFETCH(bool, bFails);
        this->bFails = bFails;
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        QVERIFY(finishes(c->fetchListInstallation()));
        QVERIFY(c->lists().installationList.size() > 1);
        if (bFails)
            backend->onJson("GET", "/api/v1/myjob/installation/" + jobB + "/edit", crm_samples::envelope(false, "No"));
        if (what != u"job") {
            QVERIFY(openJob(c, 0));
            // The job's own report-file load goes out unheld.
            QTRY_VERIFY(!backend->requestsTo("/api/v1/lead/docs/" + jobA + "/index").isEmpty());
        }

        backend->hold(held.section(u' ', 0, 0), held.section(u' ', 1).arg(jobA));
        auto late = work(c, what, 0);
        QTRY_COMPARE_WITH_TIMEOUT(backend->heldCount(), 1, 5000);
        backend->stopHolding();

        QVERIFY(openJob(c, 1));
        QCOMPARE(c->lists().leadId(), jobB);
        if (what != u"job") QVERIFY(finishes(work(c, what, 1)));
        QVERIFY(Rig::idle(c));
        // B's report files load on their own, with no flag: at rest, every load of B has landed.
        QVERIFY(qbtest::settle());
        const QStringList shownForB = jobShown(c);
        backend->clearRequests();
        QStringList snacks;
        AlertVeltaro::instance().setTimings(1, 1);
        const auto watch = connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [&snacks] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        backend->releaseAll();
        QVERIFY(finishes(std::move(late)));
        // A's upload still says its own outcome.
        if (what == u"picture upload") QTRY_COMPARE(snacks, QStringList{"Your image has been uploaded"});
        disconnect(watch);
        AlertVeltaro::instance().setTimings(3000, 1000);

        QCOMPARE(jobShown(c), shownForB);
        for (const QString& shown : shownForB) QVERIFY2(!shown.contains(jobA), qPrintable(shown));
        if (bFails) QVERIFY2(shownForB.isEmpty(), qPrintable(shownForB.join(", ")));
        QVERIFY(!c->lists().isLoadingDetail());
        for (const auto& r : backend->requests()) QVERIFY2(!r.path.contains(jobA), qPrintable(r.path));

        if (what == u"specification" && !bFails) {
            QCOMPARE(c->gridTechnical().powerCapacity.text(), recordlists::capacityOf(jobB));
            QVERIFY(finishes([](MyjobsController* c) -> QCoro::Task<> {
                (void)co_await c->fetchConnectionTechnicalSpesificationUpdateMyJobs();
            }(c)));
            const QString update = "/api/v1/lead/connection/technical_spesification/c%1/update";
            const auto saved = backend->requestsTo(update.arg(jobB));
            QCOMPARE(saved.size(), qsizetype(1));
            QCOMPARE(saved[0].formValue("ts_amount"), recordlists::capacityOf(jobB));
            QVERIFY(backend->requestsTo(update.arg(jobA)).isEmpty());
        }
    }

    // Two loads of the open job overlap: the veil stays until the later one has ended.
    void theVeilIsTheLatestLoads() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        const QString id = sample::surveyJobIds().first();
        c->lists().leadId = id;
        backend->hold("GET", "/api/v1/myjob/survey/" + id + "/edit");
        auto first = c->fetchDetailSurvey(id);
        auto second = c->fetchDetailSurvey(id);
        QTRY_COMPARE_WITH_TIMEOUT(backend->heldCount(), 2, 5000);
        QVERIFY(c->lists().isLoadingDetail());
        backend->release(0);
        QVERIFY(finishes(std::move(first)));
        QVERIFY(c->lists().isLoadingDetail());
        backend->release(0);
        QVERIFY(finishes(std::move(second)));
        QVERIFY(!c->lists().isLoadingDetail());
        QCOMPARE(c->surveyJob().detailSurvey().id, std::optional<QString>(id));
    }
};

QB_TEST(MyjobsLateRepliesTest)
#include "myjobs_late_replies_test.moc"
