/*
 * Runs CRMService calls against a scripted local backend and checks both the request that went out
 * and the reply that came back. The table from operations() holds one expected request per call
 * and drives two data-driven tests, whose rows carry only an index into it. The other tests script
 * their own replies or ids to probe encoding, rejected ids, status codes and alerts. The backend
 * is created anew before every test row and deleted after it, so recorded requests and scripted
 * routes never carry over. Alerts are counted with a signal spy, which has to exist before the
 * call is made.
 */
#include "await_task.h"
#include "crm_samples.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/costs_request.h"
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_list_engineer_model.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "datalayers/models/crm/lead_store_response_model.h"
#include "datalayers/service/remote/crm_service.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <functional>

using qb::Json;

namespace {

// What one operation must put on the wire, and whether its record came back.
struct Expect {
    // Also the row tag, and snackbarOnlyOnException_data() sorts calls by its prefix, so renaming
    // an entry can change which alert is expected.
    const char* name;
    const char* method;
    const char* path;
    // Names only, compared as a whole list, so an extra, missing, repeated or reordered parameter
    // fails. Values are checked in separate tests.
    QStringList queryKeys;   // in order
    // False does not mean unchecked: the request must then carry some other Content-Type or none.
    bool jsonHeader;
    QStringList formKeys;    // in order
    // Null is an expectation too: the recorded request must then have no JSON body.
    Json json;               // the whole JSON body, or null for none
    // Makes the call with fixed sample arguments and yields true only for a reply whose status is
    // true.
    std::function<QCoro::Task<bool>(const CRMService&)> run;
};

// Reduces the differing reply types to one bool so that all calls fit in the same table. No
// record, a record without a status, and a record with status false all give false.
template <class T>
QCoro::Task<bool> replied(QCoro::Task<std::optional<T>> task) {
    auto r = co_await std::move(task);
    co_return r.has_value() && r->status.value_or(false);
}

// Builds the table afresh on each call, in a fixed order, so an index taken from one copy is valid
// in another. Some expected fields are not arguments but come from the service:
// fetchEditDetailLead is given priority 2 and an empty surveyor array, yet its body must also hold
// self_survey_flag true, and fetchCommissionDeposit must add deposit_status true.
QList<Expect> operations() {
    crm::CostsRequest shop;
    // The second item has no id. It must still appear in the body, as "item_id": null, rather than
    // lose the key or the whole item.
    shop.cost = {crm::CostList{"Cost", "p11", "3"}, crm::CostList{"Cost", std::nullopt, "1"}};
    // fetchLeadList takes five arguments but sends seven keys: the page size is added, and the
    // search text goes out under both q_client_name and q_lead_no.
    const QStringList list = {"page", "q_paging", "q_order_type", "q_order_by", "q_client_name", "q_role", "q_lead_no"};
    // Shared by add and edit, which must send the same ten fields in the same order.
    const QStringList form = {"contact_id", "contact_address_id", "category", "type", "client_name",
                              "electrical_use", "desc", "progress", "project_status", "estimated_monthly_bill"};
    const QStringList paging = {"q_paging"};
    const QStringList project = {"q_project_id"};
    // Used both as the argument and as the expected body of fetchUpdateDiscountCost, so the array
    // has to pass through unchanged. Here qty is the number 24, whereas the items built from shop
    // carry it as a string such as "3".
    const Json costs = Json::array({{{"type", "Standard Package"}, {"item_id", "p11"}, {"qty", 24}}});
    return {
        {"fetchLeadList", "GET", "/api/v1/lead/index", list, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchLeadList("desc", "created_at", 1, "Hotel", "admin")); }},
        {"fetchExportLead", "GET", "/api/v1/lead/export", {"q_role", "q_order_type", "q_order_by"}, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchExportLead("admin", "asc", "priority")); }},
        {"fetchAddLead", "POST", "/api/v1/lead/store", {}, false, form, nullptr,
         [](const CRMService& s) {
             // Eight arguments for ten form fields: progress and project_status are filled in by
             // the service.
             return replied(s.fetchAddLead("c101", "a101", "Commercial", "On Grid", "Hotel Sanur Indah", "45000",
                                           "PLTS", "18500000"));
         }},
        {"fetchEditLead", "PUT", "/api/v1/lead/101/update", {}, false, form, nullptr,
         [](const CRMService& s) {
             // The first argument goes into the path and the last into project_status, which
             // leaves progress as the one field the service supplies.
             return replied(s.fetchEditLead("101", "c101", "a101", "Commercial", "On Grid", "Hotel", "45000", "PLTS",
                                            "18500000", "Active"));
         }},
        {"fetchUpdateDirectProduct", "PUT", "/api/v1/lead/101/update/partial", {}, true, {},
         Json{{"amount_final", "169575000"}, {"vat", "11"}, {"lead_type", "Indirect"}},
         [](const CRMService& s) { return replied(s.fetchUpdateDirectProduct("101", "169575000", "11", "Indirect")); }},
        {"fetchDeleteCRM", "DELETE", "/api/v1/lead/delete_selected", {}, true, {},
         Json{{"selected", Json::array({"101", "102"})}},
         [](const CRMService& s) { return replied(s.fetchDeleteCRM({"101", "102"})); }},
        {"fetchLeadDetail", "GET", "/api/v1/lead/detail/101/edit", {}, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchLeadDetail("101")); }},
        {"fetchLeadSurvey", "GET", "/api/v1/lead/survey/102/edit", {}, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchLeadSurvey("102")); }},
        {"fetchLeadProposal", "GET", "/api/v1/lead/proposal/103/show", {}, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchLeadProposal("103")); }},
        {"fetchLeadCommission", "GET", "/api/v1/lead/commission/104/edit", {}, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchLeadCommission("104")); }},
        {"fetchEditDetailLead", "PUT", "/api/v1/lead/detail/101/update", {}, true, {},
         Json{{"priority", 2}, {"self_survey_flag", true}, {"surveyor", Json::array()}},
         [](const CRMService& s) { return replied(s.fetchEditDetailLead("101", 2, Json::array())); }},
        {"fetchSubmitDetailLead", "POST", "/api/v1/lead/detail/101/submit", {}, false, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchSubmitDetailLead("101")); }},
        {"fetchSubmitSurveyLead", "POST", "/api/v1/lead/survey/102/submit", {}, false, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchSubmitSurveyLead("102")); }},
        {"fetchSubmitProposalApprove", "POST", "/api/v1/lead/proposal/103/approve", {}, false, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchSubmitProposalApprove("103")); }},
        {"fetchSubmitProposalRevise", "POST", "/api/v1/lead/proposal/103/revise", {}, false, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchSubmitProposalRevise("103")); }},
        {"fetchListContactEngineer", "GET", "/api/v1/lead/engineer/index", paging, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchListContactEngineer()); }},
        {"fetchAddEngineer", "PUT", "/api/v1/lead/engineer/103/update", {}, true, {},
         Json{{"engineer", {{{"type", "Lead Engineer"}, {"user_id", "5"}}}}},
         [](const CRMService& s) {
             // The caller passes just the array; the service wraps it in an object under
             // "engineer".
             return replied(s.fetchAddEngineer("103", Json::array({{{"type", "Lead Engineer"}, {"user_id", "5"}}})));
         }},
        {"fetchUpdateDiscountCost", "PUT", "/api/v1/lead/cost/103/update", {}, true, {},
         Json{{"cost", costs}, {"discount_percent", "5"}},
         [costs](const CRMService& s) { return replied(s.fetchUpdateDiscountCost("103", costs, "5")); }},
        {"fetchCostProductOverview", "PUT", "/api/v1/lead/cost/103/update", {}, true, {},
         Json{{"cost", {{{"type", "Cost"}, {"item_id", "p11"}, {"qty", "3"}}, {{"type", "Cost"}, {"item_id", nullptr}, {"qty", "1"}}}}},
         [shop](const CRMService& s) { return replied(s.fetchCostProductOverview("103", shop)); }},
        {"fetchSurveyorCommission", "PUT", "/api/v1/lead/commission/surveyor/104/update", {}, true, {},
         Json{{"commission", {{{"contact_id", "c901"}, {"commission_percent", "2.5"}, {"commission_amount", "4239375"}}}}},
         [](const CRMService& s) {
             // As with the engineers, the bare array is wrapped, here under "commission", while
             // the id "104" appears only in the path.
             return replied(s.fetchSurveyorCommission(
                 "104", Json::array({{{"contact_id", "c901"}, {"commission_percent", "2.5"}, {"commission_amount", "4239375"}}})));
         }},
        {"fetchCommissionDeposit", "PUT", "/api/v1/lead/commission/104/update", {}, true, {},
         Json{{"deposit_min", "56468475"}, {"deposit_status", true}},
         [](const CRMService& s) { return replied(s.fetchCommissionDeposit("104", "56468475")); }},
        {"fetchCommissionSubmit", "POST", "/api/v1/lead/commission/104/submit", {}, false, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchCommissionSubmit("104")); }},
        {"fetchListSystemType", "GET", "/api/v1/system_type/index", paging, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchListSystemType()); }},
        {"fetchListLeadCategory", "GET", "/api/v1/category/index", paging, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchListLeadCategory()); }},
        {"fetchListLeadType", "GET", "/api/v1/type/index", paging, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchListLeadType()); }},
        {"fetchListCostumerGroup", "GET", "/api/v1/group/index", paging, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchListCostumerGroup()); }},
        {"fetchPrintPDF", "GET", "/api/v1/projects/export/pdf/proposal/report", project, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchPrintPDF("proposal", "12")); }},
        {"fetchPrintPDFAllReport", "GET", "/api/v1/projects/export/pdf/allreport", project, true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchPrintPDFAllReport("allreport", "12")); }},
        {"fetchPrintPDFProjectReport", "GET", "/api/v1/projects/export/pdf/project/logistic/report", project, true, {},
         nullptr, [](const CRMService& s) { return replied(s.fetchPrintPDFProjectReport("logistic", "12")); }},
        {"fetchPrintPDFSurveyReport", "GET", "/api/v1/projects/export/pdf/survey/allbuilding/report", project, true, {},
         nullptr, [](const CRMService& s) { return replied(s.fetchPrintPDFSurveyReport("allbuilding", "12")); }},
        {"fetchPrintPDFSingleSurveyReport", "GET", "/api/v1/projects/export/pdf/survey/7/building/report", project,
         true, {}, nullptr,
         [](const CRMService& s) { return replied(s.fetchPrintPDFSingleSurveyReport("building", "7", "12")); }},
    };
}

// Keeps order and duplicates, so a parameter sent twice shows up in the comparison.
QStringList keys(const qb::Pairs& pairs) {
    QStringList out;
    for (const auto& p : pairs) out << p.first;
    return out;
}

}  // namespace

class CrmServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    // Returns null unless exactly one request was recorded, so a retry or an extra call fails the
    // test as surely as no call. The pointer refers to the backend's own list; use it before
    // sending or clearing requests.
    const RecordedRequest* only() {
        if (backend->requests().size() != 1) return nullptr;
        return &backend->requests().first();
    }

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // Gives the calls sample replies to decode. Tests that need another answer script the same
        // route again afterwards.
        crm_samples::install(*backend);
        // Clears any token stored earlier, which is what makes the Authorization header in
        // requestShape() predictable.
        CacheManager().saveRefreshToken(std::nullopt);
    }
    // The backend may already be null here, after refusedConnectionShowsOneSnackbar(); deleting
    // null does nothing.
    void cleanup() { delete backend; }

    void requestShape_data() {
        QTest::addColumn<int>("index");
        const auto ops = operations();
        for (int i = 0; i < ops.size(); ++i) QTest::newRow(ops[i].name) << i;
    }
    void requestShape() {
        QFETCH(int, index);
        // Copied, because the list returned by operations() is gone at the end of this statement.
        const Expect e = operations()[index];
        CRMService service(backend->baseUrl());
        // Covers the decoding side: the sample reply must parse and have status true. The checks
        // below then look at the request.
        QVERIFY2(awaitTask(e.run(service)), "the sample reply did not come back as a record");
        const RecordedRequest* r = only();
        QVERIFY(r);
        QCOMPARE(r->method, QString(e.method));
        QCOMPARE(r->path, QString(e.path));
        QCOMPARE(keys(r->queryItems), e.queryKeys);
        // With no token stored, the header is still sent, with the literal word null in it.
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer null"));
        if (e.jsonHeader) QCOMPARE(r->header("Content-Type"), QByteArray("application/json"));
        else QVERIFY(r->header("Content-Type") != "application/json");
        QCOMPARE(keys(r->form), e.formKeys);
        // Compared as text, so types count as well as values: 24 and "24" differ. When no JSON is
        // expected, both sides must read "null".
        QCOMPARE(QString::fromStdString(r->json.dump()), QString::fromStdString(e.json.dump()));
        // Applies to the submit, approve and revise calls, which must send no body at all, not
        // even an empty object.
        if (e.json.is_null() && QString(e.method) == "POST" && e.formKeys.isEmpty()) QVERIFY(r->body.isEmpty());
    }

    void leadListSearchReachesServerWhole() {
        CRMService service(backend->baseUrl());
        // Every special character here would do harm if sent raw: & would start a new parameter, #
        // would cut the query short, and + could be read back as a space.
        const QString search = "A&B=C #1+2 x";
        // The backend must decode the search back to the exact same text, in both places where it
        // is sent. Page 3 arrives as "3", next to a fixed q_paging of "50".
        QVERIFY(awaitTask(service.fetchLeadList("", "", 3, search, "creator")));
        const auto r = backend->last();
        QCOMPARE(r.queryItems,
                 (qb::Pairs{{"page", "3"}, {"q_paging", "50"}, {"q_order_type", ""}, {"q_order_by", ""},
                            {"q_client_name", search}, {"q_role", "creator"}, {"q_lead_no", search}}));
        // Empty values are still written as "key=".
        QVERIFY(r.query.contains("q_order_type=&q_order_by=&"));
    }

    // Checks the values that the key lists in operations() leave open. A new lead starts as
    // "Pending" with progress "10"; an edit sends the caller's status but the same progress.
    void leadFormValues() {
        CRMService service(backend->baseUrl());
        awaitTask(service.fetchAddLead("c1", "a1", "Residential", "On Grid", "Siti & Co", "7.700", "x", "2450000"));
        QCOMPARE(backend->last().formValue("progress"), QString("10"));
        QCOMPARE(backend->last().formValue("project_status"), QString("Pending"));
        // The ampersand must survive form encoding; unescaped, it would end client_name after
        // "Siti ".
        QCOMPARE(backend->last().formValue("client_name"), QString("Siti & Co"));
        awaitTask(service.fetchEditLead("101", "c1", "a1", "Residential", "On Grid", "Siti", "7700", "x", "2450000",
                                        "Active"));
        QCOMPARE(backend->last().formValue("progress"), QString("10"));
        QCOMPARE(backend->last().formValue("project_status"), QString("Active"));
    }

    void idsAreOneSegmentAndEmptyIdsSendNothing() {
        CRMService service(backend->baseUrl());
        awaitTask(service.fetchLeadDetail("a/b?c"));
        // The slash and question mark are escaped to %2F and %3F, so the id cannot add a path
        // segment or start a query.
        QCOMPARE(backend->last().path, QString("/api/v1/lead/detail/a%2Fb%3Fc/edit"));
        // Drops the request just made, so the final count of 0 covers only the calls with an empty
        // id.
        backend->clearRequests();
        QVERIFY(!awaitTask(service.fetchLeadDetail("")));
        QVERIFY(!awaitTask(service.fetchCommissionSubmit("")));
        // One empty id is enough to stop a call, even when the other one is filled.
        QVERIFY(!awaitTask(service.fetchPrintPDFSingleSurveyReport("building", "", "12")));
        QVERIFY(!awaitTask(service.fetchPrintPDF("project", "")));
        QCOMPARE(backend->requests().size(), qsizetype(0));
    }

    // Every kind of id position: one path segment, the second of two, a query value, a form value.
    void idsPerCall_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("sent");
        // The position in this list is the call number that idsPerCall() uses to index its own
        // array, so both must keep the same order.
        const char* calls[] = {"fetchLeadDetail", "fetchSubmitProposalApprove", "fetchLeadBuildingDetail",
                               "fetchContectionList", "fetchConnectionAdd", "fetchPrintPDF", "fetchDeleteImage"};
        // Gives 7 calls times 5 ids, 35 rows. "." and ".." are refused like an empty id: as path
        // segments they mean the current and parent directory, and percent-encoding leaves dots as
        // they are. They are refused for query and form ids too.
        for (int c = 0; c < int(std::size(calls)); ++c)
            for (const auto& [id, sent] : std::initializer_list<std::pair<const char*, bool>>{
                     {"", false}, {".", false}, {"..", false}, {"a/b", true}, {"\u00e4", true}})
                QTest::addRow("%s '%s'", calls[c], id) << c << QString::fromUtf8(id) << sent;
    }
    void idsPerCall() {
        QFETCH(int, call);
        QFETCH(QString, id);
        QFETCH(bool, sent);
        CRMService s(backend->baseUrl());
        // The id as the request must carry it: one encoded segment in a path, as given elsewhere.
        const QString seg = QString::fromUtf8(QUrl::toPercentEncoding(id));
        // Pairs a call with the way to read its id back from the recorded request, since the id
        // may travel in the path, the query or the form.
        struct Call {
            std::function<QCoro::Task<bool>()> run;
            std::function<QString(const RecordedRequest&)> carried;
        };
        const auto pathOf = [](const RecordedRequest& r) { return r.path; };
        // The lambdas capture s and id by reference, which works because the chosen one is awaited
        // to its end inside this function.
        const Call calls[] = {
            {[&] { return replied(s.fetchLeadDetail(id)); }, pathOf},
            {[&] { return replied(s.fetchSubmitProposalApprove(id)); }, pathOf},
            {[&] { return replied(s.fetchLeadBuildingDetail("101", id)); }, pathOf},
            {[&] { return replied(s.fetchContectionList(id)); },
             [](const RecordedRequest& r) { return r.queryValue("q_lead_id"); }},
            {[&] { return replied(s.fetchConnectionAdd(id, "PLN 1")); },
             [](const RecordedRequest& r) { return r.formValue("lead_id"); }},
            {[&] { return replied(s.fetchPrintPDF("proposal", id)); },
             [](const RecordedRequest& r) { return r.queryValue("q_project_id"); }},
            {[&] { return replied(s.fetchDeleteImage(id)); }, pathOf},
        };
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        awaitTask(calls[call].run());
        // Refused ids must be stopped before anything reaches the network, so the count is 0
        // rather than one failed request.
        QCOMPARE(backend->requests().size(), qsizetype(sent ? 1 : 0));
        if (sent) {
            const QString carried = calls[call].carried(backend->last());
            // Query and form values come back decoded and must equal the id. A path stays encoded,
            // so the id must be one whole segment, in the middle or at the end:
            // "/api/v1/lead/detail/a%2Fb/edit" contains "/a%2Fb/".
            QVERIFY2(carried == id || carried.contains("/" + seg + "/") || carried.endsWith("/" + seg),
                     qPrintable(carried));
        }
        // A refused id is silent even for fetchPrintPDF, which does raise an alert when a reply
        // cannot be parsed.
        QCOMPARE(alerts.count(), 0);
    }

    // Shows where decoding stops: 302 and 404 bodies are read, while 405 and 500 give no record
    // even with valid JSON. Inside the range the body must still be a JSON object, so plain text,
    // HTML and "[]" give none either.
    void statusRange_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("replied");
        QTest::newRow("404 decoded") << 404 << QByteArray(R"({"status":false,"message":"Lead not found"})") << true;
        QTest::newRow("302 in range") << 302 << QByteArray(R"({"status":false})") << true;
        QTest::newRow("302 not json") << 302 << QByteArray("moved") << false;
        QTest::newRow("405") << 405 << QByteArray(R"({"status":false})") << false;
        QTest::newRow("500") << 500 << QByteArray(R"({"status":false})") << false;
        QTest::newRow("html") << 200 << QByteArray("<html></html>") << false;
        QTest::newRow("array") << 200 << QByteArray("[]") << false;
    }
    void statusRange() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Hides the replied() helper within this function. It means that a record came back at
        // all, so the 404 row expects true although its status field is false.
        QFETCH(bool, replied);
        ScriptedReply r;
        r.status = status;
        r.body = body;
        // Replaces the sample reply for this one route.
        backend->on("GET", "/api/v1/lead/detail/101/edit", r);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        auto reply = awaitTask(CRMService(backend->baseUrl()).fetchLeadDetail("101"));
        QCOMPARE(bool(reply), replied);
        // The server's message must stay readable on a 404, so that the caller can show it.
        if (status == 404) QCOMPARE(*reply->message, QString("Lead not found"));
        // Lead calls never show anything themselves.
        QCOMPARE(alerts.count(), 0);
    }

    // Only the master lists and the PDF reports show the snackbar, and only on an exception.
    void snackbarOnlyOnException_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("alerts");
        const auto ops = operations();
        for (int i = 0; i < ops.size(); ++i) {
            const QString name = ops[i].name;
            // True for nine calls: the five PDF reports and the four master lists. The prefix test
            // does not catch fetchLeadList, which starts with "fetchLead", but it would catch
            // fetchListContactEngineer, hence the exception.
            QTest::newRow(ops[i].name) << i << (name.startsWith("fetchPrintPDF") ||
                                                (name.startsWith("fetchList") && name != "fetchListContactEngineer"));
        }
    }
    void snackbarOnlyOnException() {
        QFETCH(int, index);
        QFETCH(bool, alerts);
        const Expect e = operations()[index];
        // First half: a 500 with well-formed JSON gives no record and no alert, whatever the call.
        ScriptedReply error;
        error.status = 500;
        error.body = R"({"status":false})";
        backend->on(e.method, e.path, error);
        QSignalSpy spy(&qb::Alerts::instance(), &qb::Alerts::requested);
        // The temporary service lives until the end of the full expression, and awaitTask() has
        // finished by then.
        QVERIFY(!awaitTask(e.run(CRMService(backend->baseUrl()))));
        QCOMPARE(spy.count(), 0);

        // Second half: the same route now answers with text that does not parse. The count was
        // still 0 before this, so a count of 1 can only come from here.
        ScriptedReply broken;
        broken.body = "not json";
        backend->on(e.method, e.path, broken);
        QVERIFY(!awaitTask(e.run(CRMService(backend->baseUrl()))));
        QCOMPARE(spy.count(), alerts ? 1 : 0);
        // The second argument of the signal carries the text shown.
        if (alerts) QCOMPARE(spy[0][1].toString(), qb::kUnknownNetworkError);
    }

    void refusedConnectionShowsOneSnackbar() {
        // Read while the backend still exists. Once it is deleted nothing serves that address, so
        // the calls below fail to connect.
        const QString base = backend->baseUrl();
        delete backend;
        // Keeps cleanup() from deleting the same object twice.
        backend = nullptr;
        QSignalSpy spy(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!awaitTask(CRMService(base).fetchPrintPDFSurveyReport("allconnection", "12")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][1].toString(), qb::kUnknownNetworkError);
        QVERIFY(!awaitTask(CRMService(base).fetchLeadDetail("101")));
        // Still 1 from the PDF call: the lead call failed on the same dead address without adding
        // an alert.
        QCOMPARE(spy.count(), 1);
    }
};

QB_TEST(CrmServiceTest)
#include "crm_service_test.moc"
