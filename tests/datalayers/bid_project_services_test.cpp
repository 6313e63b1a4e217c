/*
 * Drives the bid, project and contact services against a local fake backend and checks both sides
 * of the exchange: the request as the backend recorded it and the reply as the caller receives it.
 * A test usually registers a canned reply, awaits one service call, then reads the last recorded
 * request to compare method, path, query, headers and body. Two pieces of state are shared between
 * the steps: the backend, rebuilt for each test, and the access token kept through CacheManager,
 * which the services turn into the Authorization header. The later tests cover what a caller gets,
 * and whether an alert is raised, when the reply is bad or no server is there.
 */
#include "await_task.h"
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/bid/connection_list_bid_response_model.h"
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/models/global/export_model_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/project/add_project_direct_response.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "datalayers/service/remote/bid_service.h"
#include "datalayers/service/remote/contact_service.h"
#include "datalayers/service/remote/project_service.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qb::Json;

namespace {
Json globalOk() { return Json{{"status", true}, {"message", "Success"}}; }
}  // namespace

// QTest runs the private slots in turn and wraps init() and cleanup() around each one, and around
// each data row of a slot that has a _data partner. Recorded requests and registered routes
// therefore do not carry over from one row to the next.
class BidProjectServicesTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    // The 50 given here is the page size that the expected queries show as q_paging=50. A new
    // service is built per call from the current backend's address, so this helper needs a live
    // backend.
    BidService bids() const { return BidService(backend->baseUrl(), 50); }
    ProjectService projects() const { return ProjectService(backend->baseUrl()); }

private slots:
    // The backend has to be started before a service is built from its base URL. The token saved
    // here is the one the tests expect back as "Bearer tok-14".
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        CacheManager().saveToken("tok-14", "a@b.c");
        // Answers requests that have no route of their own, so tests of plain writes need not
        // register one. It carries no data member, which makes it useless for a call whose test
        // goes on to read data.
        backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}}); });
    }
    // The backend is a child of the test object and would otherwise live until that object dies,
    // so it is deleted here to end with its own test. The token is dropped too, as CacheManager
    // keeps it outside this object.
    void cleanup() {
        delete backend;
        CacheManager().removeAccessToken();
    }

    // Stages "0" to "3" each have an endpoint of their own. An empty stage and an unknown one,
    // here "7", both end at the general index.
    void bidListPathByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("path");
        QTest::newRow("offer") << "0" << "/api/v1/bid/offer/index";
        QTest::newRow("revised") << "1" << "/api/v1/bid/revised/index";
        QTest::newRow("rejected") << "2" << "/api/v1/bid/rejected/index";
        QTest::newRow("approval") << "3" << "/api/v1/bid/approval/index";
        QTest::newRow("all") << "" << "/api/v1/bid/index";
        QTest::newRow("other") << "7" << "/api/v1/bid/index";
    }
    void bidListPathByStage() {
        QFETCH(QString, stage);
        QFETCH(QString, path);
        // The sample is registered at the expected path only. A call to some other path would get
        // the fallback, which has no data, and fail at the check below.
        backend->onJson("GET", path, sample::bidList(stage));
        // The search text holds a space, an ampersand and an equals sign to prove that it is
        // encoded: they arrive as +, %26 and %3D, so they cannot split the query. The one text is
        // sent twice, as q_client_name and as q_bid_no.
        auto reply = awaitTask(bids().fetchBidList(2, stage, "admin", "Surya & Co=1", "desc", "bid_no"));
        QVERIFY(reply && reply->data);
        const auto req = backend->last();
        QCOMPARE(req.path, path);
        QCOMPARE(req.query, QString("page=2&q_paging=50&q_role=admin&q_client_name=Surya+%26+Co%3D1&q_order_type=desc"
                                    "&q_order_by=bid_no&q_bid_no=Surya+%26+Co%3D1"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-14"));
        QVERIFY(req.header("Content-Type").isEmpty());
        // The expected count is read from the sample itself, so rows can be added to or taken from
        // the sample without touching this test.
        QCOMPARE(reply->data->data.size(), qsizetype(sample::bidList(stage)["data"]["data"].size()));
    }

    // One row per operation: method, path, query, content type, body.
    void operations_data() {
        // The op number ties a row to a case in operations(). A new operation needs both, under
        // the same number.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // The third possible expectation is an empty QByteArray, which stands for a request
        // without a Content-Type header. The form type is expected even on POST requests whose
        // body is empty.
        const QByteArray form = "application/x-www-form-urlencoded", json = "application/json";
        // The calls pass the id "b/1". Its slash has to arrive as %2F, or the path would gain a
        // segment and name another resource.
        QTest::newRow("detail") << 0 << "GET" << "/api/v1/bid/b%2F1/show" << "" << QByteArray() << QByteArray();
        QTest::newRow("approve offer") << 1 << "POST" << "/api/v1/bid/offer/b%2F1/approve" << "" << form << QByteArray();
        QTest::newRow("reject offer") << 2 << "POST" << "/api/v1/bid/offer/b%2F1/reject" << "" << form << QByteArray();
        QTest::newRow("approve finance") << 3 << "POST" << "/api/v1/bid/approval/b%2F1/approve" << "" << form << QByteArray();
        QTest::newRow("reject finance") << 4 << "POST" << "/api/v1/bid/approval/b%2F1/reject" << "" << form << QByteArray();
        QTest::newRow("rates") << 5 << "GET" << "/api/v1/flexilease_rate/index" << "q_paging=50" << QByteArray() << QByteArray();
        // This read sends a JSON content type although it has no body, carries the id in the query
        // instead of the path, and asks for 100 rows rather than the 50 given to the service.
        QTest::newRow("connections") << 6 << "GET" << "/api/v1/lead/connection/index" << "q_lead_id=b%2F1&q_paging=100" << json << QByteArray();
        // Bodies are compared byte for byte, so the order of the keys counts as well as their
        // values. The percentages and amounts stay quoted, as the caller passed them in as text.
        QTest::newRow("sales revision") << 7 << "PUT" << "/api/v1/bid/sales_revision/b%2F1/update" << "" << json
                                        << QByteArray(R"({"commission":[{"contact_id":"ct-1","commission_percent":"1.5","commission_amount":"150000"}]})");
        QTest::newRow("submit sales") << 8 << "POST" << "/api/v1/bid/sales_revision/b%2F1/submit" << "" << form << QByteArray();
        // Two kinds of value meet in this body: qty is passed as text and stays quoted, while the
        // discount is passed as the number 7 and must appear without quotes.
        QTest::newRow("proposal cost") << 9 << "PUT" << "/api/v1/bid/proposal_revision/b%2F1/cost/update" << "" << json
                                       << QByteArray(R"({"cost":[{"type":"Cost","item_id":"9","qty":"3"}],"discount_percent":7})");
        QTest::newRow("proposal engineer") << 10 << "PUT" << "/api/v1/bid/proposal_revision/b%2F1/engineer/update" << "" << json
                                           << QByteArray(R"({"engineer":[{"type":"Engineer","user_id":"u-13"}]})");
        QTest::newRow("submit proposal") << 11 << "POST" << "/api/v1/bid/proposal_revision/b%2F1/submit" << "" << form << QByteArray();
        QTest::newRow("flexilease offer") << 12 << "PUT" << "/api/v1/bid/flexilease/b%2F1/update" << "" << form
                                          << QByteArray("flexilease_duration_year=5&deposit_percent=20");
        QTest::newRow("bid export") << 13 << "GET" << "/api/v1/bid/export" << "q_role=admin&q_order_type=asc&q_order_by=created_at" << json << QByteArray();
        // A space in a path segment becomes %20, unlike the + that stands for a space in the query
        // of the bid list.
        QTest::newRow("project detail") << 14 << "GET" << "/api/v1/project/approved/p%201/show" << "" << QByteArray() << QByteArray();
        QTest::newRow("project rates") << 15 << "GET" << "/api/v1/flexilease_rate/index" << "q_paging=50" << QByteArray() << QByteArray();
        // An empty sort column does not drop its key: q_order_by= is still sent, with nothing
        // after the equals sign.
        QTest::newRow("project export") << 16 << "GET" << "/api/v1/project/approved/export" << "q_role=creator&q_order_type=desc&q_order_by=" << json << QByteArray();
        QTest::newRow("delete picture") << 17 << "DELETE" << "/api/v1/project/image/im-1/delete" << "" << QByteArray() << QByteArray();
        // The page size comes from the call's own argument, 1000. The search and sort values are
        // empty here, and their keys are sent all the same.
        QTest::newRow("project list") << 18 << "GET" << "/api/v1/project/approved/index"
                                      << "page=1&q_paging=1000&q_role=admin&q_client_name=&q_order_type=&q_order_by=&q_project_no=" << QByteArray() << QByteArray();
        QTest::newRow("contact list") << 19 << "GET" << "/api/v1/contact/index" << "q_paging=100&q_name=" << QByteArray() << QByteArray();
        QTest::newRow("contact addresses") << 20 << "GET" << "/api/v1/contact/address/index/7" << "q_paging=100" << QByteArray() << QByteArray();
    }
    void operations() {
        QFETCH(int, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        const BidService b = bids();
        const ProjectService p = projects();
        const ContactService c(backend->baseUrl());
        // Stays false if a row's op has no case below, so such a row fails at the check after the
        // switch instead of comparing an absent request.
        bool replied = false;
        switch (op) {
        // Reads whose model expects real data get a sample registered first. The writes skip this
        // step and live on the fallback, since only the arrival of a reply is checked for them.
        case 0: backend->onJson("GET", path, sample::bidDetail("b-101")); replied = bool(awaitTask(b.fetchBidDetail("b/1"))); break;
        case 1: replied = bool(awaitTask(b.fetchSubmitApprovedOffer("b/1"))); break;
        case 2: replied = bool(awaitTask(b.fetchSubmitRejectedOffer("b/1"))); break;
        case 3: replied = bool(awaitTask(b.fetchSubmitApprovedFinance("b/1"))); break;
        case 4: replied = bool(awaitTask(b.fetchSubmitRejectedFinance("b/1"))); break;
        case 5: backend->onJson("GET", path, sample::flexileaseRates()); replied = bool(awaitTask(b.fetchFlexileaseRate())); break;
        case 6: backend->onJson("GET", path, sample::bidConnections("b/1")); replied = bool(awaitTask(b.fetchContectionListBid("b/1"))); break;
        case 7:
            replied = bool(awaitTask(b.fetchUpdateSalesRevision(
                "b/1", Json::array({{{"contact_id", "ct-1"}, {"commission_percent", "1.5"}, {"commission_amount", "150000"}}}))));
            break;
        case 8: replied = bool(awaitTask(b.fetchSubmitSalesRevision("b/1"))); break;
        case 9:
            replied = bool(awaitTask(b.fetchUpdateProposalRevisionCost(
                "b/1", Json::array({{{"type", "Cost"}, {"item_id", "9"}, {"qty", "3"}}}), 7)));
            break;
        case 10:
            replied = bool(awaitTask(b.fetchUpdateProposalRevisionEngineer(
                "b/1", Json::array({{{"type", "Engineer"}, {"user_id", "u-13"}}}))));
            break;
        case 11: replied = bool(awaitTask(b.fetchSubmitProposalRevision("b/1"))); break;
        case 12: replied = bool(awaitTask(b.fetchFlexileaseOffer("b/1", "5", "20"))); break;
        case 13:
            backend->onJson("GET", path, Json{{"status", true}, {"data", "https://files.quorbit.example/bid.xlsx"}});
            {
                auto r = awaitTask(b.fetchExportBid("admin", "asc", "created_at"));
                // Goes further than the other cases: the link in the reply must reach the caller
                // unchanged, and not merely be received.
                replied = r && *r->data == "https://files.quorbit.example/bid.xlsx";
            }
            break;
        case 14: backend->onJson("GET", path, sample::projectDetail("p-201")); replied = bool(awaitTask(p.fetchProjectDetail("p 1"))); break;
        case 15: backend->onJson("GET", path, sample::flexileaseRates()); replied = bool(awaitTask(p.fetchFlexileaseRate())); break;
        case 16: replied = bool(awaitTask(p.fetchExportProject("creator", "desc", ""))); break;
        case 17: replied = bool(awaitTask(p.fetchDeleteImageProject("im-1"))); break;
        case 18: backend->onJson("GET", path, sample::projectList()); replied = bool(awaitTask(p.fetchProjectList("admin", "", 1, 1000))); break;
        case 19: backend->onJson("GET", path, sample::contactList()); replied = bool(awaitTask(c.fetchListContact(100))); break;
        case 20: backend->onJson("GET", path, sample::contactAddresses("7")); replied = bool(awaitTask(c.fetchContactAddress("7", 100))); break;
        }
        QVERIFY(replied);
        // Each case awaits a single call, so the last recorded request is the one made by this
        // row.
        const auto req = backend->last();
        QCOMPARE(req.method, method);
        QCOMPARE(req.path, path);
        QCOMPARE(req.query, query);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-14"));
        QCOMPARE(req.header("Content-Type"), contentType);
        QCOMPARE(req.body, body);
    }

    // An empty id would leave a hole in the path, so the services give up before sending. The
    // empty results alone could also come from a failed exchange; the final check on the recorded
    // requests is what proves that nothing went out.
    void emptyIdSendsNothing() {
        QVERIFY(!awaitTask(bids().fetchBidDetail("")));
        QVERIFY(!awaitTask(bids().fetchSubmitApprovedOffer("")));
        QVERIFY(!awaitTask(bids().fetchContectionListBid("")));
        QVERIFY(!awaitTask(projects().fetchProjectDetail("")));
        QVERIFY(!awaitTask(projects().fetchDeleteImageProject("")));
        QVERIFY(!awaitTask(ContactService(backend->baseUrl()).fetchContactAddress("", 100)));
        QVERIFY(backend->requests().isEmpty());
    }

    void storeAndUpdateBodies() {
        // One set of values feeds both the store and the update, which makes the differences
        // between the two bodies visible. The store leaves out electrical_use and sends
        // project_sub empty even though "A" is set, while the update sends both values and adds
        // progress "100".
        project::DirectProjectValues v;
        v.contactId = "ct-1"; v.contactAddressId = "ad-1"; v.category = "Residential"; v.type = "On Grid";
        v.clientName = "Villa Ubud"; v.electricalUse = "23"; v.desc = "Atap"; v.estimatedMonthlyBill = "3500000";
        v.projectName = "Villa"; v.projectDate = "2026-02-01"; v.projectStatus = "Running"; v.hasSystemData = true;
        v.totalFinal = "12500000"; v.projectNo = "PRJ-9"; v.capacity = "1234,5"; v.storageCapacity = "10.5";
        v.groupId = "g-1"; v.projectSub = "A"; v.contractNo = "KTR-1"; v.systemType = "Hybrid";
        v.amountFinal = "12500000"; v.vat = "1375000";
        backend->onJson("POST", "/api/v1/project/direct/store", Json{{"status", true}, {"data", {{"id", "p-9"}, {"total_final", 12500000}}}});
        auto stored = awaitTask(projects().fetchAddProject(v));
        QVERIFY(stored && stored->data);
        QCOMPARE(*stored->data->id, QString("p-9"));
        const Json store = backend->last().json;
        // Comparing the dumped text pins key order and value kinds together. The capacity "1234,5"
        // has to pass through with its comma, and has_system_data has to be a bare true, not text.
        QCOMPARE(QString::fromStdString(store.dump()),
                 QString(R"({"contact_id":"ct-1","contact_address_id":"ad-1","category":"Residential","type":"On Grid",)"
                         R"("client_name":"Villa Ubud","desc":"Atap","project_name":"Villa","project_date":"2026-02-01",)"
                         R"("project_status":"Running","has_system_data":true,"total_final":"12500000","project_no":"PRJ-9",)"
                         R"("capacity":"1234,5","group_id":"g-1","estimated_monthly_bill":"3500000","storage_capacity":"10.5",)"
                         R"("project_single":"false","project_sub":"","contract_no":"KTR-1","system_type":"Hybrid",)"
                         R"("amount_final":"12500000","vat":"1375000"})"));
        // No route is registered for the update, so the fallback answers it; what matters is the
        // request. Its body has neither total_final nor project_single, which the store does send.
        QVERIFY(awaitTask(projects().fetchUpdateProject("p-9", v)));
        QCOMPARE(backend->last().method, QString("PUT"));
        QCOMPARE(backend->last().path, QString("/api/v1/project/direct/p-9/update"));
        QCOMPARE(QString::fromStdString(backend->last().json.dump()),
                 QString(R"({"contact_id":"ct-1","contact_address_id":"ad-1","category":"Residential","type":"On Grid",)"
                         R"("client_name":"Villa Ubud","electrical_use":"23","desc":"Atap","progress":"100",)"
                         R"("estimated_monthly_bill":"3500000","project_name":"Villa","project_date":"2026-02-01",)"
                         R"("project_status":"Running","has_system_data":true,"project_no":"PRJ-9","capacity":"1234,5",)"
                         R"("storage_capacity":"10.5","group_id":"g-1","project_sub":"A","system_type":"Hybrid",)"
                         R"("amount_final":"12500000","vat":"1375000","contract_no":"KTR-1"})"));
        // A store reply whose total comes as text still tells the stored project's id.
        backend->onJson("POST", "/api/v1/project/direct/store",
                        Json{{"status", true}, {"data", {{"id", "p-10"}, {"total_final", "1"}}}});
        stored = awaitTask(projects().fetchAddProject(v));
        QVERIFY(stored && stored->data && stored->status == true);
        QCOMPARE(*stored->data->id, QString("p-10"));
    }

    void pictureUploads() {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.jpg"), b = dir.filePath("b.mp4");
        // Each QFile closes when it leaves the loop body, which flushes the bytes to disk before
        // an upload opens the file.
        for (const auto& f : {a, b}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("bytes");
        }
        QVERIFY(awaitTask(projects().fetchAddImageProject("p-1", "Installation", "Mounting", "Rangka", {a, b}, "2026-03-01")));
        auto req = backend->last();
        QCOMPARE(req.path, QString("/api/v1/project/image/store"));
        // Six text fields plus one part for each of the two files make 8. With three files the
        // same call would send 9.
        QCOMPARE(req.parts.size(), qsizetype(8));
        const QStringList names{"project_id", "type", "category", "category_sub", "date", "desc", "images[]", "images[]"};
        // Part order is checked too. The name images[] is repeated for each file instead of being
        // numbered.
        for (int i = 0; i < 8; ++i) QCOMPARE(req.parts[i].name, names[i]);
        // "Project" is not among the arguments of the call above; the service fills it in.
        QCOMPARE(req.parts[1].body, QByteArray("Project"));
        QCOMPARE(req.parts[6].fileName, QString("a.jpg"));
        // The second file ends in .mp4 yet is sent under the general binary type, so in this
        // upload the type does not follow the file extension.
        QCOMPARE(req.parts[7].contentType, QString("application/octet-stream"));

        QVERIFY(awaitTask(projects().fetchAddImageSingle("p-1", a)));
        req = backend->last();
        // Four text fields and one file make 5 parts. The caller gives only the project id and the
        // file path, so the value "Cover" checked next comes from the service.
        QCOMPARE(req.parts.size(), qsizetype(5));
        QCOMPARE(req.parts[3].body, QByteArray("Cover"));
        QCOMPARE(req.parts[4].fileName, QString("a.jpg"));
        QCOMPARE(req.parts[4].contentType, QString("image/png"));
    }

    // Which operations report an exception; a 404 JSON is a record, a 500 is nothing and silent.
    void failureRules() {
        // The spy has to exist before the first call, as it sees only signals emitted after it was
        // made. It is not cleared during the test, so each count below is a running total: 0 after
        // the first block, then 1 until the end.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        backend->onJson("GET", "/api/v1/bid/index", Json{{"status", false}, {"message", "Not found"}}, 404);
        auto notFound = awaitTask(bids().fetchBidList(1, "", "creator", "", "", ""));
        QVERIFY(notFound);
        QCOMPARE(*notFound->status, false);
        QCOMPARE(*notFound->message, QString("Not found"));
        // A refused write also comes back as a record, here with status false. Callers must look
        // at the status and not only at whether a reply is present.
        backend->onJson("POST", "/api/v1/bid/offer/b-1/approve", Json{{"status", false}, {"message", "Sudah disetujui"}}, 404);
        auto refused = awaitTask(bids().fetchSubmitApprovedOffer("b-1"));
        QVERIFY(refused && !*refused->status);
        // Registering a route again replaces its earlier reply, so the same list call that just
        // gave a record now gives nothing.
        backend->onJson("GET", "/api/v1/bid/index", Json{{"status", false}}, 500);
        QVERIFY(!awaitTask(bids().fetchBidList(1, "", "creator", "", "", "")));
        backend->onJson("GET", "/api/v1/project/approved/index", Json{{"status", false}}, 500);
        QVERIFY(!awaitTask(projects().fetchProjectList("admin")));
        QCOMPARE(alerts.count(), 0);

        // A bad kind: the list, the detail and the connections alert; the rest stay silent.
        backend->onJson("GET", "/api/v1/bid/b-1/show", Json{{"status", true}, {"data", {{"bid_version", "3"}}}});
        // The reply arrives with status 200, but bid_version is text where the model takes another
        // kind, so the whole record is given up and the first alert is raised.
        QVERIFY(!awaitTask(bids().fetchBidDetail("b-1")));
        QCOMPARE(alerts.count(), 1);
        backend->onJson("GET", "/api/v1/flexilease_rate/index", Json{{"status", true}, {"data", {{"data", {{{"year", "1"}}}}}}});
        // Both services read the same endpoint, so one bad reply serves for the two of them.
        // Neither adds to the alert count.
        QVERIFY(!awaitTask(bids().fetchFlexileaseRate()));
        QVERIFY(!awaitTask(projects().fetchFlexileaseRate()));
        backend->onJson("GET", "/api/v1/contact/index", Json{{"status", true}, {"data", {{"data", {{{"id", 9}}}}}}});
        QVERIFY(!awaitTask(ContactService(backend->baseUrl()).fetchListContact(100)));
        QCOMPARE(alerts.count(), 1);
        // The project list and detail stay silent on a reply that came but cannot be read.
        backend->on("GET", "/api/v1/project/approved/index",
                    ScriptedReply{.status = 404, .body = "<html>Not Found</html>", .contentType = "text/html"});
        // The status is 404 as in the first block, but this body is not JSON. No record can be
        // built from it, so the result is empty instead of a record with status false.
        QVERIFY(!awaitTask(projects().fetchProjectList("admin")));
        backend->onJson("GET", "/api/v1/project/approved/index", Json{{"status", true}, {"data", "rows"}});
        QVERIFY(!awaitTask(projects().fetchProjectList("admin")));
        backend->onJson("GET", "/api/v1/project/approved/p-1/show", Json{{"status", true}, {"data", {{"id", Json::array()}}}});
        QVERIFY(!awaitTask(projects().fetchProjectDetail("p-1")));
        QCOMPARE(alerts.count(), 1);
    }

    void refusedConnection() {
        // The address is copied before the backend goes away, since it cannot be asked for
        // afterwards. With the server deleted, connections to that address are refused. The
        // services are built directly from the copy because bids() and projects() would
        // dereference the null pointer.
        const QString base = backend->baseUrl();
        delete backend;
        backend = nullptr;
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!awaitTask(BidService(base, 50).fetchBidList(1, "0", "admin", "", "", "")));
        QCOMPARE(alerts.count(), 1);
        // Index 0 is the first alert and index 1 the second argument of its signal, which holds
        // the message text.
        QCOMPARE(alerts[0][1].toString(), qb::kUnknownNetworkError);
        QVERIFY(!awaitTask(BidService(base, 50).fetchSubmitApprovedFinance("b-1")));
        QVERIFY(!awaitTask(ProjectService(base).fetchExportProject("admin", "", "")));
        QVERIFY(!awaitTask(ContactService(base).fetchListContact(100)));
        // The finance approval, the project export and the contact list fail without an alert, so
        // the total is still the 1 from the bid list.
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!awaitTask(ProjectService(base).fetchProjectDetail("p-1")));
        // Project detail does alert when no connection can be made, although failureRules() shows
        // it silent on a reply it cannot read. The two kinds of failure are reported separately.
        QCOMPARE(alerts.count(), 2);
        // Puts a backend in place again for cleanup() to delete. It is not started, as no request
        // follows.
        backend = new FakeBackend(this);
    }

    // Without a token the header is still sent, with the literal word null in it. The token saved
    // by init() has to be removed first, and the reply is ignored because only the header is of
    // interest.
    void noTokenSendsNull() {
        CacheManager().removeAccessToken();
        awaitTask(bids().fetchSubmitProposalRevision("b-1"));
        QCOMPARE(backend->last().header("Authorization"), QByteArray("Bearer null"));
    }
};

// The class is defined in a .cpp file, so its meta-object code comes in through the .moc include
// that follows. Without it Q_OBJECT would not link.
QB_TEST(BidProjectServicesTest)
#include "bid_project_services_test.moc"
