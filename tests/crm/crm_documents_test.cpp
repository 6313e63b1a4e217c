// The open record's documents and its PDF reports in the CRM controller.
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QTemporaryDir>

using qb::Json;
using namespace crmfixture;

namespace {

// Builds one row of the document list for lead 101. Category and type are separate arguments
// because the tests vary them independently. The timestamp is taken as Json, not as a string, so
// that a row can carry null; the same value fills created_at and updated_at.
Json document(const char* id, const char* category, const char* type, Json createdAt) {
    return Json{{"id", id},        {"project_id", "101"},   {"type", type},         {"category", category},
                {"category_sub", nullptr}, {"file", std::string("https://files.example.test/") + id + ".pdf"},
                {"date", "2024-01-02"}, {"desc", nullptr}, {"created_by", "1"}, {"updated_by", nullptr},
                {"created_at", createdAt}, {"updated_at", createdAt}, {"extension", "pdf"}};
}

// Runs a write to its end; its answer, or nullopt when it did not end in time.
std::optional<bool> outcomeOf(QCoro::Task<bool> task) {
    // The inner coroutine writes the task's result here through a reference. Returning nullopt on
    // a timeout keeps "did not end" apart from "ended with false", so a comparison with
    // optional(false) still fails for a write that hangs.
    std::optional<bool> answer;
    const bool ended = finish([](QCoro::Task<bool> t, std::optional<bool>& out) -> QCoro::Task<> {
        out = co_await std::move(t);
    }(std::move(task), answer));
    return ended ? answer : std::nullopt;
}

// A row without an id contributes an empty string, so the result keeps the length and order of the
// rows.
QStringList idsOf(const QList<crm::lead_document::Datum>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.id.value_or("");
    return ids;
}

}  // namespace

// Drives the real controller against the fake back end: each test scripts the answers, opens the
// CRM, awaits a controller call, then checks the document state, the recorded requests and the
// snackbar texts. init() and cleanup() rebuild the back end around every test function, so
// scripted answers and recorded requests do not carry over.
class CrmDocumentsTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Borrowed from the rig, which creates a new back end in start() and deletes it in stop().
    FakeBackend* backend = nullptr;
    // Must stay declared after rig, since members are initialised in order. The reference remains
    // valid across tests because the rig clears its list and never replaces it.
    QStringList& snacks = rig.snacks;

    // Opens the CRM as Administrator and gives the lead, bid and project three different ids, so a
    // request shows which of them the controller picked. Opening also empties the recorded
    // requests and snackbars, so the counts in the tests start from zero.
    CrmController* open() {
        CrmController* c = rig.openCrm();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("101"));
        c->bids().bidId.set(c->bids().ticket(), QStringLiteral("b7"));
        c->projects().projectId.set(c->projects().ticket(), QStringLiteral("p9"));
        return c;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        // Copied again for each test function, because the previous back end was deleted in
        // cleanup().
        backend = rig.backend;
    }
    void cleanup() {
        rig.stop();
    }

    void listsAreSplitAndNewestFirst() {
        backend->onJson("GET", "/api/v1/lead/docs/101/index",
                        crm_samples::envelope(true, "Success",
                                              Json::array({document("q1", "Quotation", "Lead", "2024-01-02 10:00:00"),
                                                           document("q2", "Quotation", "Lead", "2024-03-01 08:00:00"),
                                                           document("q3", "Quotation", "Lead", nullptr),
                                                           document("x1", "Quotation", "Proposal", "2024-02-01 08:00:00"),
                                                           document("e1", "Engineering Report", "Proposal",
                                                                    "2024-02-01T08:00:00.000000Z"),
                                                           document("e2", "Engineering Report", "Proposal",
                                                                    "2024-05-01T08:00:00.000000Z")})));
        CrmController* c = open();
        QVERIFY(finish(c->fetchDocumentList("101")));
        // The row without a timestamp comes first, then March (q2) before January (q1). x1 is also
        // a "Quotation", but its type is "Proposal", so it is left out.
        QCOMPARE(idsOf(c->documents().quatationList()), QStringList({"q3", "q2", "q1"}));
        QCOMPARE(idsOf(c->documents().engineerReportFile()), QStringList({"e2", "e1"}));
        // A refused load keeps what is shown.
        backend->onJson("GET", "/api/v1/lead/docs/101/index", crm_samples::envelope(false, "No"));
        // finish() reports just that the load ended, not that it succeeded; the size check below
        // shows the effect of the refusal.
        QVERIFY(finish(c->fetchDocumentList("101")));
        QCOMPARE(c->documents().quatationList.size(), 3);
    }

    // The record id by the open record's kind: an empty kind is a lead.
    void recordIdFollowsTheKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("record");
        QTest::newRow("none") << "" << "101";
        QTest::newRow("Lead") << "Lead" << "101";
        QTest::newRow("Bid") << "Bid" << "b7";
        QTest::newRow("Project") << "Project" << "p9";
    }
    void recordIdFollowsTheKind() {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        backend->onJson("POST", "/api/v1/lead/docs/store", crm_samples::envelope(true, "Uploaded", Json::object()));
        backend->onJson("DELETE", "/api/v1/lead/docs/d1/delete", crm_samples::envelope(true, "Deleted"));
        // Answers the index of whatever record is asked for, so a wrong id does not fail here but
        // in the request counts below. It covers GET alone, which leaves the store and delete
        // answers in place.
        backend->onPrefix("GET", "/api/v1/lead/docs/", [](const RecordedRequest&) {
            return ScriptedReply::json(crm_samples::envelope(true, "Success", Json::array()));
        });
        backend->onJson("GET", "/api/v1/projects/export/pdf/survey/report",
                        crm_samples::envelope(true, "Success", "https://files.example.test/survey.pdf"));
        CrmController* c = open();
        // Set after opening, so every row starts from the same opened screen and differs just in
        // the kind.
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        // The directory is removed when this object goes out of scope, so it has to outlive the
        // upload.
        QTemporaryDir dir;
        const QString file = dir.filePath("penawaran.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 quotation");
        // Closing flushes the buffered bytes, so the upload finds the whole file on disk.
        f.close();
        c->documents().imageFile = file;

        QCOMPARE(outcomeOf(c->fetchAddDocument()), std::optional<bool>(true));
        const auto stored = backend->requestsTo("/api/v1/lead/docs/store");
        QCOMPARE(stored.size(), 1);
        // Stays empty when the upload has no lead_id part, which makes the comparison with the
        // record id fail.
        QString leadField;
        for (const auto& part : stored[0].parts)
            if (part.name == "lead_id") leadField = QString::fromUtf8(part.body);
        QCOMPARE(leadField, record);
        // Polled, because the list may be reloaded after the write has already given its answer.
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/docs/" + record + "/index").size(), 1);
        QVERIFY(snacks.contains("Add document successful"));

        QCOMPARE(outcomeOf(c->fetchDeleteDocument("d1")), std::optional<bool>(true));
        // The count is cumulative: one reload after the upload and a second after the delete.
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/docs/" + record + "/index").size(), 2);
        QVERIFY(snacks.contains("Delete document successful"));

        QVERIFY(finish(c->fetchPrintPDF("survey")));
        const auto printed = backend->requestsTo("/api/v1/projects/export/pdf/survey/report");
        QCOMPARE(printed.size(), 1);
        // The query is named for a project but carries the id that fits the kind: "b7" for a bid,
        // "101" for a lead.
        QCOMPARE(printed[0].queryValue("q_project_id"), record);
    }

    void documentFailuresShowTheirTexts() {
        backend->onJson("POST", "/api/v1/lead/docs/store", crm_samples::envelope(false, "Too large"));
        backend->onJson("DELETE", "/api/v1/lead/docs/d1/delete", crm_samples::envelope(false, "No"));
        CrmController* c = open();
        // Nothing picked: nothing sent, nothing shown.
        QTest::ignoreMessage(QtDebugMsg, "error no file picked");
        // The debug message announced above has to appear during this call; QtTest fails the
        // function if an ignored message never arrives.
        QCOMPARE(outcomeOf(c->fetchAddDocument()), std::optional<bool>(false));
        QVERIFY(backend->requestsTo("/api/v1/lead/docs/store").isEmpty());
        QVERIFY(snacks.isEmpty());
        QTemporaryDir dir;
        QFile f(dir.filePath("a.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
        f.close();
        // With a file picked the request does go out, and the refusal now comes from the back end.
        // The text expected below is the controller's own, not the "Too large" of the answer.
        c->documents().imageFile = f.fileName();
        QCOMPARE(outcomeOf(c->fetchAddDocument()), std::optional<bool>(false));
        QTRY_VERIFY(snacks.contains("Unable to upload document: The file size exceeds the maximum limit. Please "
                                    "choose a smaller file size and try again"));
        QCOMPARE(outcomeOf(c->fetchDeleteDocument("d1")), std::optional<bool>(false));
        QTRY_VERIFY(snacks.contains("Delete document unsuccessful"));
        // Neither failure reloads the list.
        QVERIFY(backend->requestsTo("/api/v1/lead/docs/101/index").isEmpty());
    }

    // The five report calls, each with its path, and the three outcomes.
    void reports_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("outcome");
        const struct {
            int call;
            const char* path;
        } calls[] = {{0, "/api/v1/projects/export/pdf/proposal/report"},
                     {1, "/api/v1/projects/export/pdf/allreport"},
                     {2, "/api/v1/projects/export/pdf/project/logistic/report"},
                     {3, "/api/v1/projects/export/pdf/survey/allbuilding/report"},
                     {4, "/api/v1/projects/export/pdf/survey/g5/connection/report"}};
        // Crosses five calls with three outcomes into 15 rows, named for example "0 file" or "3
        // refused".
        for (const auto& k : calls)
            for (const char* outcome : {"file", "no data", "refused"})
                QTest::addRow("%d %s", k.call, outcome) << k.call << QString(k.path) << QString(outcome);
    }
    void reports() {
        QFETCH(int, call);
        QFETCH(QString, path);
        QFETCH(QString, outcome);
        const Json reply = outcome == "file"      ? crm_samples::envelope(true, "Ready", "https://files.example.test/r.pdf")
                           : outcome == "no data" ? crm_samples::envelope(true, "Ready")
                                                  : crm_samples::envelope(false, "No");
        // The 50 ms delay leaves a window in which the running state can be checked before the
        // answer arrives. The reply is captured by value because the handler stays with the back
        // end until cleanup(), after this function's locals are gone.
        backend->onHandler("GET", path, [reply](const RecordedRequest&) { return ScriptedReply::json(reply, 200, 50); });
        CrmController* c = open();
        CrmDocumentState& d = c->documents();
        // An older link is put in place so that the empty link expected below proves a reset and
        // not just an initial value.
        d.printUrl.set(d.ticket(), QStringLiteral("https://files.example.test/older.pdf"));
        // The lambda is a plain function that returns the chosen task, not a coroutine, so its
        // reference captures are used just during this immediate call.
        auto task = [&]() -> QCoro::Task<> {
            switch (call) {
            case 0: return c->fetchPrintPDF("proposal");
            case 1: return c->fetchPrintPDFAllReport("allreport");
            case 2: return c->fetchPrintPDFProjectReport("logistic");
            case 3: return c->fetchPrintPDFSurveyReport("allbuilding");
            // The arguments run opposite to the path: "connection" and "g5" become
            // survey/g5/connection.
            default: return c->fetchPrintPDFSingleSurveyReport("connection", "g5");
            }
        }();
        // A QCoro task runs at once up to its first suspension, so the printing state is visible
        // before the event loop turns.
        QVERIFY(d.isPrinting());
        QCOMPARE(d.printStatus(), QString("Report is being created, please wait a moment"));
        // An earlier file is no longer offered once a new report starts.
        QCOMPARE(d.printUrl(), QString());
        QVERIFY(finish(std::move(task)));
        QVERIFY(!d.isPrinting());
        QCOMPARE(backend->requestsTo(path).size(), 1);
        QCOMPARE(backend->requestsTo(path)[0].queryValue("q_project_id"), QString("101"));
        // A successful answer without data still counts as ready; it differs from "file" just in
        // the empty link checked next.
        QCOMPARE(d.printStatus(), QString(outcome == "refused" ? "Report failed" : "Report ready"));
        QCOMPARE(d.printUrl(), QString(outcome == "file" ? "https://files.example.test/r.pdf" : ""));
    }
};

QB_TEST(CrmDocumentsTest)
#include "crm_documents_test.moc"
