// The stage writes of the CRM controller: proposal, commission, bid revisions and offers, direct
// projects, pictures and covers; what each sends, shows and reloads.
#include "await_task.h"
#include "crm_fixture.h"
#include "crm_stage_samples.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QTemporaryDir>

#include <functional>

using qb::Json;
using namespace crmfixture;

namespace {
// The ids inside these paths (103, b-101, p-201) are the ones open() puts into the state. The
// checks compare paths exactly, so an id changed here has to change there and in the data rows
// too.
const QString kProposal = "/api/v1/lead/proposal/103/show";
const QString kCommission = "/api/v1/lead/commission/103/edit";
const QString kBid = "/api/v1/bid/b-101/show";
const QString kBidIndex = "/api/v1/bid/index";
const QString kProject = "/api/v1/project/approved/p-201/show";
const QString kProjectIndex = "/api/v1/project/approved/index";

// Looks through the multipart parts first and skips those with a file name, so a file's bytes are
// not taken for a text field. A request without a matching part falls back to its form value.
QString partText(const RecordedRequest& r, const QString& name) {
    for (const auto& p : r.parts)
        if (p.name == name && p.fileName.isEmpty()) return QString::fromUtf8(p.body);
    return r.formValue(name);
}

// One write operation and where it goes.
struct Write {
    const char* method;
    const char* path;
    // Takes the controller as an argument because the tables of writes are built before the
    // controller is opened. The task's bool is the result that exercise() compares with the
    // scripted status.
    std::function<QCoro::Task<bool>(CrmController*)> run;
};

// The order in which the paths were asked, those of `watched` only.
QStringList asked(const FakeBackend& b, const QStringList& watched) {
    // Keeps the order of the request log and its repeats. A record reloaded twice therefore
    // appears twice, and the comparison with the expected list fails.
    QStringList out;
    for (const auto& r : b.requests())
        if (watched.contains(r.path)) out << r.path;
    return out;
}
}  // namespace

// Qt Test runs init() and cleanup() around each data row, so the rows share no controller or
// request log by way of this class. A test scripts its replies, opens the controller, fills the
// state, awaits the write, then checks requests, snackbars and state. Work the controller starts
// without awaiting needs a QTRY wait before its requests can be checked.
class CrmStageOpsTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Borrowed from the rig and taken again in init() for each row; nothing here deletes it.
    FakeBackend* backend = nullptr;
    // A reference into the rig, so clearing it clears the rig's own list. The rig has to stay
    // declared above it, because members are initialised in the order of their declaration.
    QStringList& snacks = rig.snacks;

    // The CRM opened on lead 103, bid b-101 and project p-201, each record served whole.
    CrmController* open(const QString& kind = "Lead") {
        // The replies are scripted before the controller opens, so a load started by the opening
        // already finds its answer. A test that needs another reply on one of these paths must
        // script it after open(), since the later script replaces the earlier one.
        backend->onJson("GET", kProposal,
                        crm_samples::envelope(true, "OK", crm_stage_samples::stageRecord(crm_samples::leadDetail(2))));
        backend->onJson("GET", kCommission,
                        crm_samples::envelope(true, "OK", crm_stage_samples::stageRecord(crm_samples::leadDetail(2))));
        backend->onJson("GET", kBid,
                        crm_samples::envelope(true, "OK", crm_stage_samples::stageRecord(sample::bidDetail("b-101")["data"])));
        backend->onJson("GET", kProject, crm_samples::envelope(true, "OK", crm_stage_samples::stageRecord(
                                                                              sample::projectDetail("p-201")["data"])));
        CrmController* c = rig.openCrm();
        // The ids are written straight into the state without loading any record. A test that
        // needs the record's engineers, costs or commissions has to await the matching fetch
        // itself. Each set() takes a ticket from the same state object it writes to.
        c->shared().leadId.set(c->shared().ticket(), "103");
        c->bids().bidId.set(c->bids().ticket(), "b-101");
        c->projects().projectId.set(c->projects().ticket(), "p-201");
        // All three ids are set whatever the kind is, so a write that picks the wrong record sends
        // a wrong but valid id, and the path or body check catches it.
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        return c;
    }

    // A handler that answers `status` and notes which snackbars had shown by then.
    void answerNoting(const QString& method, const QString& path, bool status, QStringList* snacksThen) {
        backend->onHandler(method, path, [this, status, snacksThen](const RecordedRequest&) {
            if (snacksThen) *snacksThen = snacks;
            return ScriptedReply::json(crm_samples::envelope(status, "Done"));
        });
    }

    // Runs `w` against a reply of `status`; what it sent.
    QList<RecordedRequest> exercise(const Write& w, CrmController* c, bool status) {
        // The reply has to be scripted before the task starts. The log is cleared afterwards, so
        // loads the test made while preparing are not counted as reloads caused by the write.
        backend->onJson(w.method, w.path, crm_samples::envelope(status, "Done"));
        backend->clearRequests();
        // QCOMPARE leaves the enclosing function with a plain return, which a function returning a
        // list cannot do, hence the void lambda. A mismatch ends only the lambda: the test is
        // marked as failed, but exercise() still goes on and returns the requests.
        [&] { QCOMPARE(awaitTask(w.run(c)), status); }();
        // Returns the requests to the write's own path. The reloads stay in the backend's log,
        // where asked() finds them afterwards.
        return backend->requestsTo(w.path);
    }

private slots:
    // Runs once before the first test, unlike init(), which runs before each row.
    void initTestCase() { installRoutes(); }
    void init() {
        // The backend pointer is taken after the start because the rig is started anew for each
        // row. If the start fails, QVERIFY returns before the pointer is set and Qt Test does not
        // run the row's body.
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    // Qt Test calls this after a failed row as well, so the rig is stopped even when a check left
    // the test early.
    void cleanup() { rig.stop(); }

    void directProduct_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("leadType");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("sentTo");
        QTest::addColumn<QString>("reload");
        QTest::newRow("lead direct") << "Lead" << "Direct" << true << "103" << kProposal;
        QTest::newRow("bid indirect") << "Bid" << "Indirect" << true << "b-101" << kBid;
        QTest::newRow("project direct") << "Project" << "Direct" << true << "p-201" << kProject;
        // The empty reload path means that no noting handler is installed; the refused row checks
        // the sent body and the text.
        QTest::newRow("refused") << "Bid" << "Indirect" << false << "b-101" << QString();
    }
    // The record chosen by its kind; the amount without dots, the VAT as typed; the record
    // reloads before the green text.
    void directProduct() {
        QFETCH(QString, kind);
        QFETCH(QString, leadType);
        QFETCH(bool, accepted);
        QFETCH(QString, sentTo);
        QFETCH(QString, reload);
        // The path says lead for each kind and only the id changes: an open bid is written to
        // /api/v1/lead/b-101/update/partial.
        const QString path = "/api/v1/lead/" + sentTo + "/update/partial";
        backend->onJson("PUT", path, crm_samples::envelope(accepted, "Done"));
        CrmController* c = open(kind);
        // The marker tells a reload that never came from one that came before any snackbar.
        // Without it the list would start empty, and the check for an empty list below would pass
        // with no reload at all.
        QStringList snacksAtReload{"not asked"};
        if (!reload.isEmpty()) {
            const Json record = crm_stage_samples::stageRecord(kind == "Bid"       ? sample::bidDetail("b-101")["data"]
                                                               : kind == "Project" ? sample::projectDetail("p-201")["data"]
                                                                                   : crm_samples::leadDetail(2));
            // Installed after open(), so it takes the place of the plain reply for the same path.
            // It copies the snackbars at the moment the reload is asked; an empty copy proves that
            // the text came later.
            backend->onHandler("GET", reload, [this, record, &snacksAtReload](const RecordedRequest&) {
                snacksAtReload = snacks;
                return ScriptedReply::json(crm_samples::envelope(true, "OK", record));
            });
        }
        c->record().amountFinal.current()->setText("15.000.000");
        c->record().ppnField.current()->setText("11,5");
        QCOMPARE(awaitTask(c->fetchUpdateDirectProduct(leadType)), accepted);
        const auto sent = backend->requestsTo(path);
        QCOMPARE(sent.size(), 1);
        // Both numbers travel as text: 15.000.000 becomes "15000000", while 11,5 keeps its comma.
        // The whole object is compared, so an extra or missing key fails too.
        QCOMPARE(sent[0].json, Json({{"amount_final", "15000000"}, {"vat", "11,5"}, {"lead_type", leadType.toStdString()}}));
        if (accepted) {
            // Can be checked without a QTRY wait because the task finishes only after the reload
            // was asked; a reload started without waiting could leave the marker in place.
            QCOMPARE(snacksAtReload, QStringList());
            QCOMPARE(snacks, QStringList{leadType + " Product Successfully"});
        } else {
            QCOMPARE(snacks, QStringList{leadType + " Product Unsuccessfully"});
        }
    }

    void discount_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lead saved") << "Lead" << true;
        QTest::newRow("lead refused") << "Lead" << false;
        QTest::newRow("bid open") << "Bid" << true;
        QTest::newRow("project open") << "Project" << true;
    }
    // The open lead's costs and discount as typed, then the lead and the list reloaded; with a
    // bid or project open nothing is sent.
    void discount() {
        QFETCH(QString, kind);
        QFETCH(bool, accepted);
        const QString path = "/api/v1/lead/cost/103/update";
        backend->onJson("PUT", path, crm_samples::envelope(accepted, "Done"));
        CrmController* c = open("Lead");
        // Loads the lead in each row, so its cost lines are in the state even when the kind is
        // switched to a bid or project afterwards.
        QVERIFY(finish(c->fetchLeadProposal("103")));
        // Switched only after the lead is loaded. In the Bid and Project rows there is thus
        // something to send, and the kind alone must hold the call back.
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        c->record().discountPercent.current()->setText("7,5");
        // Drops the proposal request made by the load above; otherwise asked() would list
        // kProposal once too often.
        backend->clearRequests();
        const bool lead = kind == "Lead";
        // True for the saved lead alone: a refusal and a record of another kind both give false,
        // but only the refusal has sent a request and shows a text.
        QCOMPARE(awaitTask(c->fetchUpdateDiscountCost()), lead && accepted);
        const auto sent = backend->requestsTo(path);
        QCOMPARE(sent.size(), lead ? 1 : 0);
        if (!lead) {
            QVERIFY(snacks.isEmpty());
            return;
        }
        // The default of an empty string turns a missing key into a failed comparison instead of
        // an exception. The discount goes as text with its comma, unlike the bid revision, which
        // sends a number.
        QCOMPARE(sent[0].json.value("discount_percent", std::string()), std::string("7,5"));
        // The seven lines come from the loaded sample record. One of them is compared whole, which
        // pins its three keys and that qty is a number, not text.
        QCOMPARE(sent[0].json["cost"].size(), std::size_t(7));
        QCOMPARE(sent[0].json["cost"][2], Json({{"type", "Enjoy"}, {"item_id", "pr-k3"}, {"qty", 2}}));
        QCOMPARE(snacks, QStringList{accepted ? "Update Discount Successful" : "Update Discount Unsuccessful"});
        QCOMPARE(asked(*backend, {kProposal, kLeadIndex}),
                 accepted ? QStringList({kProposal, kLeadIndex}) : QStringList());
    }

    void leadWrites_data() {
        // An index into the ops array of leadWrites(). An operation inserted in the middle of that
        // array shifts the meaning of the rows after it.
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("reloads");
        const QStringList none;
        // A saved engineer change is silent; its sign of success is the reload of the proposal and
        // then the list.
        QTest::newRow("engineers saved") << 0 << true << none << QStringList{kProposal, kLeadIndex};
        // The scripted reply says "Done", so this text is the controller's own and not the
        // service's message. The refused approval below is the other case: it shows the reply's
        // message.
        QTest::newRow("engineers refused") << 0 << false << QStringList{"The engineer field is required."} << none;
        QTest::newRow("approve") << 1 << true << QStringList{"Proposal Approve Successful"}
                                 << QStringList{kCommission, kLeadIndex};
        // A refused step says why, and its page stays.
        QTest::newRow("approve refused") << 1 << false << QStringList{"Done"} << none;
        QTest::newRow("surveyor commission") << 2 << true << none << QStringList{kCommission, kLeadIndex};
        QTest::newRow("surveyor commission refused") << 2 << false << QStringList{"Update Commission Unsuccessful"}
                                                     << none;
        // Deleting a picture reloads the proposal but not the lead list, unlike the other three
        // writes.
        QTest::newRow("picture deleted") << 3 << true << QStringList{"The picture has been successfully deleted"}
                                         << QStringList{kProposal};
        QTest::newRow("picture kept") << 3 << false << none << none;
    }
    // Each lead write: its texts, and the reloads in their order only after success.
    void leadWrites() {
        QFETCH(int, op);
        QFETCH(bool, accepted);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, reloads);
        // The order must match the op column of the data rows. The paths carry lead 103 and
        // picture im-pi, so a wrong id sends the request elsewhere and the count of one fails.
        const Write ops[] = {
            {"PUT", "/api/v1/lead/engineer/103/update", [](CrmController* c) { return c->fetchAddEngineer(); }},
            {"POST", "/api/v1/lead/proposal/103/approve",
             [](CrmController* c) { return c->fetchSubmitProposalApprove(); }},
            {"PUT", "/api/v1/lead/commission/surveyor/103/update",
             [](CrmController* c) { return c->fetchSurveyorCommission(); }},
            {"DELETE", "/api/v1/lead/image/im-pi/delete",
             [](CrmController* c) { return c->fetchDeleteImageProposedInstallation("im-pi"); }},
        };
        CrmController* c = open();
        // The engineers and commission rows sent by the writes come from this record, so it has to
        // be loaded first. The request it makes is wiped by exercise() before the write runs.
        QVERIFY(finish(c->fetchLeadCommission("103")));
        QCOMPARE(exercise(ops[op], c, accepted).size(), 1);
        if (op == 0)
            QCOMPARE(backend->requestsTo(ops[op].path)[0].json["engineer"][1],
                     Json({{"type", "Engineer"}, {"user_id", "32"}}));
        // Percent and amount go as text with two decimals and a point, without grouping.
        if (op == 2)
            QCOMPARE(backend->requestsTo(ops[op].path)[0].json["commission"][0],
                     Json({{"contact_id", "ct-21"}, {"commission_percent", "30.00"}, {"commission_amount", "2508000.00"}}));
        // The picture delete reloads without waiting.
        if (op == 3 && accepted) QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo(kProposal).isEmpty(), 5000);
        QCOMPARE(snacks, shown);
        // Watches both stage records and the list in each row, so a write that reloads the wrong
        // stage fails even when the right one is reloaded as well.
        QCOMPARE(asked(*backend, {kProposal, kCommission, kLeadIndex}), reloads);
    }

    void deposit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("grouped") << "1.000" << "1000" << true;
        // Only dots are dropped: 1.000 is sent as 1000, while the decimal comma of 12,5 goes out
        // unchanged.
        QTest::newRow("decimal comma") << "12,5" << "12,5" << true;
        QTest::newRow("refused") << "20" << "20" << false;
    }
    // The deposit without its dots; the commission reloads under the busy flag after success.
    void deposit() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(bool, accepted);
        const QString path = "/api/v1/lead/commission/103/update";
        backend->onJson("PUT", path, crm_samples::envelope(accepted, "Done"));
        CrmController* c = open();
        // Stays false when no reload comes. The one comparison with accepted below therefore
        // demands, after success, a reload made while the flag was still up.
        bool busyAtReload = false;
        // The handler belongs to the backend and may be called when the controller is already
        // gone. A QPointer turns null when its object is destroyed, so the handler tests it before
        // use.
        QPointer<CrmController> guard = c;
        backend->onHandler("GET", kCommission, [guard, &busyAtReload](const RecordedRequest&) {
            busyAtReload = guard && guard->shared().isSubmitting();
            return ScriptedReply::json(crm_samples::envelope(true, "OK", crm_samples::leadDetail(2)));
        });
        c->record().depositMin.current()->setText(typed);
        QCOMPARE(awaitTask(c->fetchCommissionDeposit()), accepted);
        QCOMPARE(backend->requestsTo(path)[0].json, Json({{"deposit_min", sent.toStdString()}, {"deposit_status", true}}));
        // The busy flag has to be down after a refusal as well as after a success, or the page
        // would stay blocked.
        QVERIFY(!c->shared().isSubmitting());
        QCOMPARE(busyAtReload, accepted);
        // A refused deposit shows no snackbar; the false result is what the caller gets.
        QCOMPARE(snacks, accepted ? QStringList{"Proposal Update Commission Deposit Successful"} : QStringList());
    }

    void revisionCost_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sends");
        QTest::newRow("whole") << "10" << true;
        QTest::newRow("decimal") << "12,5" << false;
    }
    // A whole discount goes as a number; another one is refused before any call.
    void revisionCost() {
        QFETCH(QString, typed);
        QFETCH(bool, sends);
        const QString path = "/api/v1/bid/proposal_revision/b-101/cost/update";
        // The reply is a success in both rows, so the failure of 12,5 can only come from the
        // controller's own check before sending.
        backend->onJson("PUT", path, crm_samples::envelope(true, "Done"));
        CrmController* c = open("Bid");
        // Fills the seven cost lines that the revision sends back along with the discount.
        QVERIFY(finish(c->fetchBidDetail("b-101")));
        c->record().discountPercent.current()->setText(typed);
        QCOMPARE(awaitTask(c->fetchUpdateProposalRevisionCost()), sends);
        const auto sent = backend->requestsTo(path);
        QCOMPARE(sent.size(), sends ? 1 : 0);
        if (sends) {
            // Compared with a JSON number: the text "10" would not be equal to it.
            QCOMPARE(sent[0].json["discount_percent"], Json(10));
            QCOMPARE(sent[0].json["cost"].size(), std::size_t(7));
        }
        // The decimal row shows the failure text although no request was made, so the user sees
        // why nothing changed on the page.
        QCOMPARE(snacks, QStringList{sends ? "Update Product Revision Successful" : "Update Product Revision Unsuccessful"});
    }

    void bidWrites_data() {
        // An index into the ops array of bidWrites(); rows and array have to be changed together.
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("reloads");
        const QStringList none;
        // An accepted offer reloads neither the bid nor the list; the snackbar is the only visible
        // sign checked here.
        QTest::newRow("offer") << 0 << true << QStringList{"Flexilease Offer Updated"} << none;
        // A refused offer says why: the reload that follows moves the sliders back.
        QTest::newRow("offer refused") << 0 << false << QStringList{"Done"} << none;
        // The reverse of the lead's engineers: here success shows a text and a refusal is silent,
        // while the lead is silent on success and explains the refusal.
        QTest::newRow("engineers") << 1 << true << QStringList{"Update Engineer Successful"} << QStringList{kBid};
        QTest::newRow("engineers refused") << 1 << false << none << none;
        // The two submits reload the bid and then the list, while saving engineers or the sales
        // commission reloads the bid alone.
        QTest::newRow("proposal revision") << 2 << true << QStringList{"Submit Proposal Revision Successful"}
                                           << QStringList{kBid, kBidIndex};
        QTest::newRow("proposal revision refused") << 2 << false << QStringList{"Done"} << none;
        QTest::newRow("sales commission") << 3 << true << QStringList{"Update Commision Sales Revision Successful"}
                                          << QStringList{kBid};
        QTest::newRow("sales commission refused")
            << 3 << false << QStringList{"Update Commision Sales Revision Unsuccessful"} << none;
        QTest::newRow("sales revision") << 4 << true << QStringList{"Submit Sales Revision Successful"}
                                        << QStringList{kBid, kBidIndex};
        // A refused submit says so once, with the reply's message.
        QTest::newRow("sales revision refused") << 4 << false << QStringList{"Done"} << none;
    }
    void bidWrites() {
        QFETCH(int, op);
        QFETCH(bool, accepted);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, reloads);
        const Write ops[] = {
            {"PUT", "/api/v1/bid/flexilease/b-101/update", [](CrmController* c) { return c->fetchFlexileaseOffer(); }},
            {"PUT", "/api/v1/bid/proposal_revision/b-101/engineer/update",
             [](CrmController* c) { return c->fetchUpdateProposalRevisionEngineer(); }},
            {"POST", "/api/v1/bid/proposal_revision/b-101/submit",
             [](CrmController* c) { return c->fetchSubmitProposalRevision(); }},
            {"PUT", "/api/v1/bid/sales_revision/b-101/update",
             [](CrmController* c) { return c->fetchUpdateSalesRevision(); }},
            {"POST", "/api/v1/bid/sales_revision/b-101/submit",
             [](CrmController* c) { return c->fetchSubmitSalesRevision(); }},
        };
        CrmController* c = open("Bid");
        // Gives the writes a loaded bid to work from. Its own request to kBid is cleared by
        // exercise(), so it does not show up among the reloads.
        QVERIFY(finish(c->fetchBidDetail("b-101")));
        // Set after the load, so values taken from the record cannot overwrite them. They are set
        // in each row, though only the offer's request is checked for them.
        c->bids().durationAdjustment.set(c->bids().ticket(), 7);
        c->bids().depositAdjustment.set(c->bids().ticket(), 35);
        const auto sent = exercise(ops[op], c, accepted);
        QCOMPARE(sent.size(), 1);
        if (op == 0) {
            // The offer is sent as form fields, so the numbers arrive as the texts 7 and 35 and
            // there is no JSON body to compare.
            QCOMPARE(sent[0].formValue("flexilease_duration_year"), QString("7"));
            QCOMPARE(sent[0].formValue("deposit_percent"), QString("35"));
        }
        // The sales revision starts the list without waiting.
        if (op == 4 && accepted) QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo(kBidIndex).isEmpty(), 5000);
        QCOMPARE(snacks, shown);
        QCOMPARE(asked(*backend, {kBid, kBidIndex}), reloads);
    }

    // Paging asks for the page it was given; the exports keep the file's URL, or nothing.
    void pagingAndExport() {
        CrmController* c = open();
        // Both calls are started without being awaited; the QTRY below runs the event loop until
        // each list has been asked for.
        c->fetchBidWithPagination(3);
        c->fetchProjectWithPagination(2);
        QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo(kBidIndex).isEmpty() && !backend->requestsTo(kProjectIndex).isEmpty(),
                                 5000);
        // Looks at the first request to the path, so this also fails if opening the controller had
        // already asked for the list with another page.
        QCOMPARE(backend->requestsTo(kBidIndex)[0].queryValue("page"), QString("3"));
        QCOMPARE(backend->requestsTo(kProjectIndex)[0].queryValue("page"), QString("2"));
        QCOMPARE(backend->requestsTo(kProjectIndex)[0].queryValue("q_role"), QString("admin"));

        // Both exports write the same exportUrl of the lead list state, so the loop runs the same
        // four replies against each and expects the same results.
        const struct {
            const char* path;
            std::function<QCoro::Task<>(CrmController*)> run;
        } exports[] = {{"/api/v1/bid/export", [](CrmController* ctl) { return ctl->fetchExportBid(); }},
                       {"/api/v1/project/approved/export", [](CrmController* ctl) { return ctl->fetchExportProject(); }}};
        for (const auto& e : exports) {
            backend->onJson("GET", e.path, crm_samples::envelope(true, "OK", "https://files.quorbit.test/x.csv"));
            QVERIFY(finish(e.run(c)));
            QCOMPARE(c->leads().exportUrl(), QString("https://files.quorbit.test/x.csv"));
            // A success without data must empty the URL kept from the call before, so an old file
            // is not offered again.
            backend->onJson("GET", e.path, crm_samples::envelope(true, "OK"));
            QVERIFY(finish(e.run(c)));
            QCOMPARE(c->leads().exportUrl(), QString());
            // Puts a URL back first. Without this step exportUrl would already be empty, and the
            // last check would pass even if a refusal left the old value alone.
            backend->onJson("GET", e.path, crm_samples::envelope(true, "OK", "https://files.quorbit.test/y.csv"));
            QVERIFY(finish(e.run(c)));
            // The refusal carries a URL on purpose: the reply's status decides, not the presence
            // of data.
            backend->onJson("GET", e.path, crm_samples::envelope(false, "No", "https://files.quorbit.test/z.csv"));
            QVERIFY(finish(e.run(c)));
            QCOMPARE(c->leads().exportUrl(), QString());
        }
    }

    void directProject_data() {
        QTest::addColumn<bool>("add");
        QTest::newRow("add") << true;
        QTest::newRow("update") << false;
    }
    // The form's values as the add and the update send them.
    void directProject() {
        QFETCH(bool, add);
        // Only the add's reply carries an id; the update keeps the one it was opened with, and its
        // reply has no data.
        backend->onJson("POST", "/api/v1/project/direct/store", crm_samples::envelope(true, "OK", Json{{"id", "p-301"}}));
        backend->onJson("PUT", "/api/v1/project/direct/p-201/update", crm_samples::envelope(true, "OK"));
        CrmController* c = open("Project");
        CrmLeadFormState& f = c->leadForm();
        CrmProjectState& p = c->projects();
        f.contactId = "ct-1";
        f.contactAddressId = "ad-1";
        f.leadCategory = "Residential";
        f.leadType = "Direct";
        f.clientName.current()->setText("Villa Ubud Hijau");
        f.description.current()->setText("PLTS atap");
        // Sent by the update alone, as 5500; the add's expected body has no electrical_use key.
        f.electricalUse.current()->setText("5.500");
        f.estimatedMonthlyBill.current()->setText("2.500.000");
        f.projectStatus = "Running";
        p.projectName.current()->setText("PLTS Villa Ubud");
        p.projectNo.current()->setText("PRJ/2026/201");
        p.projectDate = "2026-04-01";
        p.hasSystemData = true;
        p.groupId = "g-2";
        // Holds both separators because the two writes treat them differently: the add drops the
        // dot and keeps the comma (1250,5), the update also turns the comma into a point (1250.5).
        p.capacity.current()->setText("1.250,5");
        // Follows the same rule with a value for each case: 1.002,5 goes as 1002,5 in the add, and
        // 2,5 goes as 2.5 in the update.
        p.storageCapacity.current()->setText(add ? "1.002,5" : "2,5");
        // Filled in for both writes, but the add sends project_sub empty and only the update sends
        // Tahap 1.
        p.projectSub.current()->setText("Tahap 1");
        p.contractNo.current()->setText("KTR-0042");
        p.systemType = "Hybrid";
        c->record().amountFinal.current()->setText("150.000.000");
        c->record().ppnField.current()->setText("11");
        QVERIFY(awaitTask(add ? c->fetchAddProject() : c->fetchUpdateProject()));
        // value(0) gives a default request when none was made, so a missing call ends as a failed
        // comparison below instead of an index out of range.
        const Json body =
            backend->requestsTo(add ? "/api/v1/project/direct/store" : "/api/v1/project/direct/p-201/update")
                .value(0)
                .json;
        // The keys both writes share. The flag has_system_data is a JSON boolean, while amounts
        // and VAT are texts; the branches below add what differs.
        Json expected = {{"contact_id", "ct-1"}, {"contact_address_id", "ad-1"}, {"category", "Residential"},
                         {"type", "Direct"}, {"client_name", "Villa Ubud Hijau"}, {"desc", "PLTS atap"},
                         {"estimated_monthly_bill", "2500000"}, {"project_name", "PLTS Villa Ubud"},
                         {"project_date", "2026-04-01"}, {"project_status", "Running"}, {"has_system_data", true},
                         {"project_no", "PRJ/2026/201"}, {"group_id", "g-2"}, {"contract_no", "KTR-0042"},
                         {"system_type", "Hybrid"}, {"amount_final", "150000000"}, {"vat", "11"}};
        if (add) {
            // In the add, total_final repeats amount_final, and project_single is the text
            // "false", not a boolean.
            expected.update(Json{{"capacity", "1250,5"}, {"storage_capacity", "1002,5"}, {"total_final", "150000000"},
                                 {"project_single", "false"}, {"project_sub", ""}});
            QCOMPARE(snacks, QStringList{"Add Project Successful"});
            // The id given by the service replaces p-201, so later calls go to the new project.
            QCOMPARE(p.projectId(), QString("p-301"));
            QVERIFY(p.isAddProjectSuccess());
        } else {
            expected.update(Json{{"capacity", "1250.5"}, {"storage_capacity", "2.5"}, {"electrical_use", "5500"},
                                 {"progress", "100"}, {"project_sub", "Tahap 1"}});
            QCOMPARE(snacks, QStringList{"Update Project Successful"});
            // The update starts the project list without waiting for it, so the request may still
            // be on its way when the task has finished.
            QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo(kProjectIndex).isEmpty(), 5000);
        }
        // Key by key; the order is the service's own.
        const auto unordered = [](const Json& j) { return nlohmann::json::parse(j.dump()); };
        QVERIFY2(unordered(body) == unordered(expected), body.dump().c_str());
        QCOMPARE(body.size(), expected.size());
    }

    void projectOutcomes_data() {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("reply");  // "id", "no id", "refused", "none"
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("shown");
        // A success without an id still counts as added, but it empties the project id instead of
        // leaving p-201, which would name another project.
        QTest::newRow("add without data.id") << true << "2026-04-01" << "no id" << true << "" << "Add Project Successful";
        QTest::newRow("add refused") << true << "2026-04-01" << "refused" << false << "p-201" << "Add Project Unsuccessful";
        QTest::newRow("add without a reply") << true << "2026-04-01" << "none" << false << "p-201"
                                             << "Add Project Unsuccessful";
        // The scripted reply would accept the call, so the failure comes from the date being
        // checked before anything is sent.
        QTest::newRow("add with no date") << true << "1 April" << "id" << false << "p-201" << "Add Project Unsuccessful";
        // Has the shape of a date but month 13 and day 45, so a check of the pattern alone would
        // let it through.
        QTest::newRow("update with no date") << false << "2026-13-45" << "id" << false << "p-201"
                                             << "Update Project Unsuccessful";
        QTest::newRow("update refused") << false << "2026-04-01" << "refused" << false << "p-201"
                                        << "Update Project Unsuccessful";
    }
    void projectOutcomes() {
        QFETCH(bool, add);
        QFETCH(QString, date);
        QFETCH(QString, reply);
        QFETCH(bool, result);
        QFETCH(QString, projectId);
        QFETCH(QString, shown);
        const QString path = add ? "/api/v1/project/direct/store" : "/api/v1/project/direct/p-201/update";
        // A 500 with plain text stands for a reply that holds no envelope. It must end like a
        // refusal: false, the id kept and the failure text shown.
        if (reply == "none") backend->on(add ? "POST" : "PUT", path, ScriptedReply{500, "oops", "text/plain"});
        else
            backend->onJson(add ? "POST" : "PUT", path,
                            crm_samples::envelope(reply != "refused", "Done",
                                                  reply == "id" ? Json{{"id", "p-301"}} : Json::object()));
        CrmController* c = open("Project");
        // Starts at the opposite of the expected result, so the check below passes only if the add
        // really wrote the flag, on failure as well as on success.
        c->projects().isAddProjectSuccess = !result;
        c->projects().projectDate = date;
        QCOMPARE(awaitTask(add ? c->fetchAddProject() : c->fetchUpdateProject()), result);
        // The rows with a valid date are those in April 2026; the other two must not reach the
        // service.
        QCOMPARE(backend->requestsTo(path).size(), date.startsWith("2026-04") ? 1 : 0);
        QCOMPARE(c->projects().projectId(), projectId);
        if (add) QCOMPARE(c->projects().isAddProjectSuccess(), result);
        QCOMPARE(snacks, QStringList{shown});
    }

    void cover_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("filedUnder");
        // With no kind set, the cover is filed under the lead's id.
        QTest::newRow("lead") << "" << "103";
        QTest::newRow("bid") << "Bid" << "b-101";
        QTest::newRow("project") << "Project" << "p-201";
    }
    // A cover goes under the open record's own id, then the picked file is dropped.
    void cover() {
        QFETCH(QString, kind);
        QFETCH(QString, filedUnder);
        backend->onJson("POST", "/api/v1/project/image/store", crm_samples::envelope(true, "OK"));
        CrmController* c = open(kind);
        // The directory and its files are deleted when this goes out of scope, so it has to live
        // until the upload has been awaited.
        QTemporaryDir dir;
        QFile file(dir.filePath("cover.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n");
        file.close();
        c->documents().imageFile = file.fileName();
        c->grid().descUploadSurvey.current()->setText("Tampak depan");
        QVERIFY(awaitTask(c->fetchAddImageProjectSingle("Cover", "Cover", "Cover")));
        const auto sent = backend->requestsTo("/api/v1/project/image/store");
        QCOMPARE(sent.size(), 1);
        // The upload is multipart, so its fields are read with partText(), which passes over the
        // part holding the file.
        QCOMPARE(partText(sent[0], "project_id"), filedUnder);
        QCOMPARE(partText(sent[0], "type"), QString("Cover"));
        QCOMPARE(snacks, QStringList{"Your image has been changed"});
        QCOMPARE(c->documents().imageFile(), QString());
        // The description is cleared along with the file, so the next upload does not start with
        // the text of this one.
        QCOMPARE(c->grid().descUploadSurvey.text(), QString());
    }

    void stagePictures_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("uploaded") << true;
        QTest::newRow("refused") << false;
    }
    // Stage pictures: the files go with the project's id; after success the pick is cleared and
    // the project reloads; a refusal shows the size warning and keeps the pick.
    void stagePictures() {
        QFETCH(bool, accepted);
        backend->onJson("POST", "/api/v1/project/image/store", crm_samples::envelope(accepted, "OK"));
        CrmController* c = open("Project");
        QTemporaryDir dir;
        QStringList files;
        for (const char* name : {"kirim-1.jpg", "kirim-2.jpg"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("jpeg");
            // The file is still open here; it is flushed and closed when f is destroyed at the end
            // of the loop step, before the upload reads it.
            files << f.fileName();
        }
        c->projects().imageFileMulti.assign(files);
        c->projects().imageDate = "2026-05-02";
        QCOMPARE(awaitTask(c->fetchAddImageProject("Logistic", "Shipping")), accepted);
        const auto sent = backend->requestsTo("/api/v1/project/image/store");
        // Both files go in a single request, not one request for each picture.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(partText(sent[0], "project_id"), QString("p-201"));
        QCOMPARE(partText(sent[0], "category_sub"), QString("Shipping"));
        QCOMPARE(partText(sent[0], "date"), QString("2026-05-02"));
        if (accepted) {
            QCOMPARE(snacks, QStringList{"Your image has been uploaded"});
            QVERIFY(c->projects().imageFileMulti().isEmpty());
            // The project reload is started without waiting, so the test runs the event loop until
            // it shows up.
            QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo(kProject).isEmpty(), 5000);
        } else {
            // The size warning is a fixed text: the scripted refusal says "OK" and gives no
            // reason, and that message is not shown.
            QCOMPARE(snacks, QStringList{"Unable to upload picture: The file size exceeds the maximum limit. Please "
                                         "choose a smaller file size and try again"});
            QCOMPARE(c->projects().imageFileMulti().size(), 2);
        }
        // Nothing picked: nothing sent, nothing shown.
        backend->clearRequests();
        snacks.clear();
        // Needed for the refused row, where the two files are still picked; after an accepted
        // upload the list is already empty.
        c->projects().imageFileMulti.clear();
        QVERIFY(!awaitTask(c->fetchAddImageProject("Logistic", "Shipping")));
        QVERIFY(backend->requestsTo("/api/v1/project/image/store").isEmpty());
        QVERIFY(snacks.isEmpty());
    }
};

// Registers the class with the test program. The moc output is included after it because a
// Q_OBJECT class defined in a source file needs its generated code in the same file, below the
// class definition.
QB_TEST(CrmStageOpsTest)
#include "crm_stage_ops_test.moc"
