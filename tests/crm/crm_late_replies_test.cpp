// The open record on the CRM: a reply still on its way for lead A, released after lead B has
// opened, shows nothing under B, and what is written afterwards goes to B.
#include "crm_fixture.h"
#include "crm_stage_samples.h"
#include "record_lists_replies.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>

using qb::Json;
using namespace crmfixture;

namespace {
const QString kLeadA = QStringLiteral("301");
const QString kLeadB = QStringLiteral("302");

// The records of lead `id` each list of the open record holds, one text per row.
QStringList recordsShown(CrmController* c) {
    QStringList out;
    for (const auto& r : c->survey().buildingList()) out << "building of " + r.projectId.value_or("?");
    for (const auto& r : c->contactPersons().contactPersonEngineerList()) out << "contact of " + r.projectId.value_or("?");
    for (const auto& r : c->grid().gridLeadList()) out << "connection of " + r.projectId.value_or("?");
    for (const auto& r : c->documents().quatationList()) out << "quotation of " + r.projectId.value_or("?");
    for (const auto& r : c->documents().engineerReportFile()) out << "report of " + r.projectId.value_or("?");
    const CrmTechnicalState& t = c->technical();
    if (!t.connectionNameDetail().isEmpty()) out << "specification " + t.connectionNameDetail();
    if (!t.powerCapacity.text().isEmpty()) out << "capacity " + t.powerCapacity.text();
    return out;
}
}  // namespace

class CrmLateRepliesTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    bool bFails = false;
    QTemporaryDir files;

    // Lead `id`'s record and lists; B's fail when the row says so.
    void serve() {
        auto fails = [this](const QString& id) { return id == kLeadB && bFails; };
        recordlists::serve(*backend, fails);
        backend->onShape("GET", "/api/v1/lead/survey/*/edit", [fails](const RecordedRequest& r) {
            if (fails(r.path.split(u'/').value(5))) return ScriptedReply::json(crm_samples::envelope(false, "No"));
            return ScriptedReply::json(
                crm_samples::envelope(true, "OK", crm_stage_samples::stageRecord(crm_samples::leadDetail(3))));
        });
    }

    bool openLead(CrmController* c, const QString& id) {
        Json row = crm_samples::leadRow(3);
        row["id"] = id.toStdString();
        row["status_sub"] = "Survey";
        const auto datum = qb::fromJson<crm::lead_list::Datum>(row);
        return datum && finish(c->openLeadRow(*datum));
    }

    // The load of `what` on the open record (A's is held by the caller).
    QCoro::Task<> load(CrmController* c, const QString& what, const QString& lead) {
        if (what == u"buildings") co_await c->fetchLeadBuildingList();
        else if (what == u"contact persons") co_await c->fetchLeadContactPersonEngineerList();
        else if (what == u"connections") co_await c->fetchContectionList();
        else if (what == u"documents") co_await c->fetchDocumentList(lead);
        else if (what == u"specification") co_await c->openTechnicalSpesification(recordlists::connectionOf(lead));
        else if (what == u"document upload") {
            c->documents().imageFile = files.filePath("quotation.pdf");
            co_await c->fetchAddDocument();
        }
    }

private slots:
    void initTestCase() {
        installRoutes();
        QFile quotation(files.filePath("quotation.pdf"));
        QVERIFY(quotation.open(QIODevice::WriteOnly) && quotation.write("%PDF-1.4\n") > 0);
    }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        serve();
    }
    void cleanup() { rig.stop(); }

    void lateReplyOfTheRecordBefore_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("held");  // the method and path of A's held request
        QTest::addColumn<bool>("bFails");
        const QList<QPair<const char*, const char*>> loads{
            {"buildings", "GET /api/v1/lead/building/301/index"},
            {"contact persons", "GET /api/v1/lead/contact/301"},
            {"connections", "GET /api/v1/lead/connection/index"},
            {"documents", "GET /api/v1/lead/docs/301/index"},
            {"specification", "GET /api/v1/lead/connection/technical_spesification/c301/show"},
            {"document upload", "POST /api/v1/lead/docs/store"},
        };
        for (const auto& [what, held] : loads) {
            QTest::addRow("%s", what) << what << held << false;
            QTest::addRow("%s, B fails", what) << what << held << true;
        }
    }
    // A's list load (or its upload, whose reload would follow) is held while B opens and loads
    // its own; A's reply then lands: nothing of A shows under B, no reload names A, and a save
    // afterwards goes to B's path with B's values.
    void lateReplyOfTheRecordBefore() {
        QFETCH(QString, what);
        QFETCH(QString, held);
        QFETCH(bool, bFails);
        this->bFails = bFails;
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        QVERIFY(openLead(c, kLeadA));
        const QString method = held.section(u' ', 0, 0);
        const QString path = held.section(u' ', 1);
        backend->hold(method, path);
        auto late = load(c, what, kLeadA);
        QTRY_COMPARE_WITH_TIMEOUT(backend->heldCount(), 1, 5000);
        backend->stopHolding();

        // B opens (its record load fails too in the failing rows) and loads its own.
        openLead(c, kLeadB);
        QCOMPARE(recordsShown(c), QStringList{});
        QVERIFY(finish(load(c, what, kLeadB)));
        // B's upload reloads B's documents without waiting; that reload's list is the one shown.
        if (what == u"document upload") QVERIFY(finish(c->fetchDocumentList(kLeadB)));
        // B's specification reloads B's connections the same way.
        if (what == u"specification") QVERIFY(finish(c->fetchContectionList()));
        const QStringList shownForB = recordsShown(c);
        backend->clearRequests();
        backend->release(0);
        QVERIFY(finish(std::move(late)));

        QCOMPARE(recordsShown(c), shownForB);
        for (const QString& shown : shownForB) QVERIFY2(!shown.contains(kLeadA), qPrintable(shown));
        if (bFails) QCOMPARE(shownForB, QStringList{});
        // A's upload reloads nothing of A under B.
        for (const auto& r : backend->requests()) QVERIFY2(!r.path.contains(kLeadA), qPrintable(r.path));

        if (what == u"specification" && !bFails) {
            QCOMPARE(c->technical().powerCapacity.text(), recordlists::capacityOf(kLeadB));
            QVERIFY(finish(c->fetchConnectionTechnicalSpesificationUpdate()));
            const auto saved = backend->requestsTo("/api/v1/lead/connection/technical_spesification/c302/update");
            QCOMPARE(saved.size(), 1);
            QCOMPARE(saved[0].formValue("ts_amount"), recordlists::capacityOf(kLeadB));
            QVERIFY(backend->requestsTo("/api/v1/lead/connection/technical_spesification/c301/update").isEmpty());
        }
    }
};

QB_TEST(CrmLateRepliesTest)
#include "crm_late_replies_test.moc"
