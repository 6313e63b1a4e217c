/*
 * Checks what the connection, bill, rate and picture calls of MYJOBSService send and what they
 * make of the reply, using a local backend. Most calls are rows of one table that pairs the call
 * with the request it must produce and a sample reply, and requestShape() runs the rows one by
 * one. The other tests cover the multipart upload, ids that must not lead to a request, and
 * failures that must stay silent. init() stores a token before a call is made, because the
 * requests are expected to carry it, and cleanup() removes it again.
 */
#include "await_task.h"
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/myjobs/myjobs_add_images_response.h"
#include "datalayers/service/remote/myjobs_service.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using qb::Json;
namespace gss = surveysamples;

namespace {

using GridJobCallFn = std::function<QCoro::Task<bool>(const MYJOBSService&)>;

// One call: how to make it, what must arrive, and the sample it is answered with.
struct GridJobCall {
    const char* name;
    // Takes the service as a parameter, so the table can be built once although each test's
    // backend has its own address.
    GridJobCallFn call;
    const char* method;
    const char* path;  // below the base, as sent
    // Names and values in plain, unescaped form, in the order sent.
    qb::Pairs query;
    // Looked at only when form is empty: the request must then have no body, yet still name
    // application/json as its content type.
    bool jsonHeader;
    // When not empty, the request must be a URL-encoded form with exactly these fields in this
    // order.
    qb::Pairs form;
    Json reply;
};

// True when the call gave a record that holds what the sample put in it.
template <class Task, class Check>
QCoro::Task<bool> gridJobRead(Task task, Check check) {
    // The task is a by-value parameter, so it stays alive in this coroutine's frame while it is
    // awaited. The check runs only on a record that is there, so it may use it without testing for
    // an empty result.
    const auto r = co_await std::move(task);
    co_return r && check(*r);
}

// For calls where it is enough that a reply came back and was decoded; its contents are not looked
// at.
template <class Task>
QCoro::Task<bool> gridJobReplied(Task task) {
    co_return bool(co_await std::move(task));
}

// Built on first use and kept for the whole run, so references to its rows stay valid. The rows
// with a slash in an id expect it escaped: "7/7" must arrive as "7%2F7", or it would split into
// two path segments and name another resource.
const QList<GridJobCall>& gridJobCalls() {
    static const QList<GridJobCall> calls = {
        {"connection list",
         [](const MYJOBSService& s) {
             // The blank in the id has to survive escaping and arrive as "20 41". The list sits
             // two levels down, in the data of the reply's data.
             return gridJobRead(s.fetchContectionListMyJobs("20 41"),
                                [](const auto& r) { return r.data && !r.data->data.isEmpty(); });
         },
         "GET", "api/v1/lead/connection/index", {{"q_lead_id", "20 41"}}, true, {}, gss::connectionList("2041")},
        {"connection add",
         [](const MYJOBSService& s) {
             // An unescaped & in the name would end the field early and start another one, so this
             // value shows that the form is encoded.
             return gridJobRead(s.fetchConnectionAddMyJobs("2041", "Sambungan & 2"),
                                [](const auto& r) { return r.data && r.data->id == u"77"; });
         },
         "POST", "api/v1/lead/connection/store", {}, false, {{"lead_id", "2041"}, {"connection_name", "Sambungan & 2"}},
         gss::connectionAdded("2041", "Sambungan & 2", "77")},
        {"connection delete", [](const MYJOBSService& s) { return gridJobReplied(s.fetchConnectionDeleteMyJobs("77")); },
         "DELETE", "api/v1/lead/connection/77/delete", {}, true, {}, gss::done()},
        {"technical specification",
         [](const MYJOBSService& s) {
             return gridJobRead(s.fetchConnectionTechnicalSpesificationMyJobs("77"),
                                [](const auto& r) { return bool(r.data); });
         },
         "GET", "api/v1/lead/connection/technical_spesification/77/show", {}, true, {}, gss::connectionDetail("77")},
        {"technical specification update",
         [](const MYJOBSService& s) {
             // All arguments are strings, so the compiler would accept them in any order.
             // Different values for amount, unit, rate and phase make a mix-up show in the form
             // fields.
             return gridJobReplied(
                 s.fetchConnectionTechnicalSpesificationUpdateMyJobs("77", "5500", "kVA", "3", "380 V - 3 Phase"));
         },
         "PUT", "api/v1/lead/connection/technical_spesification/77/update", {}, false,
         {{"ts_amount", "5500"}, {"ts_amount_uom", "kVA"}, {"ts_rate_id", "3"}, {"ts_phase", "380 V - 3 Phase"}},
         gss::done()},
        {"rates",
         [](const MYJOBSService& s) {
             // Takes no id, so it has no counterpart in emptyIdSendsNothing().
             return gridJobRead(s.fetchRateMyJobs(), [](const auto& r) { return r.data && !r.data->data.isEmpty(); });
         },
         "GET", "api/v1/rate/index", {}, true, {}, gss::rates()},
        {"yearly enjoy",
         [](const MYJOBSService& s) {
             // Answered with the same sample as the technical specification; the two calls differ
             // in their path.
             return gridJobRead(s.fetchConnectionYearEnjoyInfoMyJobs("77"), [](const auto& r) { return bool(r.data); });
         },
         "GET", "api/v1/lead/connection/yearly_enjoy_info/77/show", {}, true, {}, gss::connectionDetail("77")},
        {"yearly enjoy update",
         [](const MYJOBSService& s) { return gridJobReplied(s.fetchConnectionEditYearEnjoyInfoMyJobs("77", "2")); },
         "PUT", "api/v1/lead/connection/yearly_enjoy_info/77/update", {}, false, {{"yei_ds", "2"}},
         gss::connectionDetail("77")},
        {"bills",
         [](const MYJOBSService& s) {
             return gridJobRead(s.fetchConnectionBillMyJobs("77"),
                                [](const auto& r) { return r.data && !r.data->data.isEmpty(); });
         },
         "GET", "api/v1/lead/connection/bill/77/index", {}, true, {}, gss::billList("77")},
        {"bill add",
         [](const MYJOBSService& s) {
             // The connection id goes into the path, and the date and two readings into the form.
             // 320 and 80 differ, so swapped readings are noticed.
             return gridJobReplied(s.fetchConnectionAddBillMyJobs("77", "2025-03-01", "320", "80"));
         },
         "POST", "api/v1/lead/connection/bill/77/store", {}, false,
         {{"bill_date", "2025-03-01"}, {"lwbp", "320"}, {"wbp", "80"}}, gss::billList("77")},
        {"bill",
         [](const MYJOBSService& s) {
             // Two ids in the path, the connection first and then the bill: "77" and "5" give
             // 77/5.
             return gridJobRead(s.fetchConnectionEditDetailBillMyJobs("77", "5"), [](const auto& r) { return bool(r.data); });
         },
         "GET", "api/v1/lead/connection/bill/77/5/edit", {}, true, {}, gss::bill("77", "5")},
        {"bill update",
         [](const MYJOBSService& s) {
             // The first two arguments build the path and the other three become the form.
             return gridJobReplied(s.fetchConnectionEditBillMyJobs("77", "5", "2025-04-01", "300", "70"));
         },
         "PUT", "api/v1/lead/connection/bill/77/5/update", {}, false,
         {{"bill_date", "2025-04-01"}, {"lwbp", "300"}, {"wbp", "70"}}, gss::done()},
        {"bill delete",
         [](const MYJOBSService& s) { return gridJobReplied(s.fetchConnectionDeleteBillMyJobs("77", "5")); }, "DELETE",
         "api/v1/lead/connection/bill/77/5/delete", {}, true, {}, gss::bill("77", "5")},
        {"connection id with a slash",
         [](const MYJOBSService& s) { return gridJobReplied(s.fetchConnectionBillMyJobs("7/7")); }, "GET",
         "api/v1/lead/connection/bill/7%2F7/index", {}, true, {}, gss::billList("77")},
        {"bill id with a slash",
         [](const MYJOBSService& s) { return gridJobReplied(s.fetchConnectionDeleteBillMyJobs("7/7", "5/1")); },
         "DELETE", "api/v1/lead/connection/bill/7%2F7/5%2F1/delete", {}, true, {}, gss::bill("77", "5")},
    };
    return calls;
}

}  // namespace

// Every test gets its own backend and a stored token, while the folder for upload files is shared
// by all tests of the object.
class MyJobsGridServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    QTemporaryDir dir;

    // Made anew on each call, because the backend's address is known only after init() and changes
    // from test to test.
    MYJOBSService jobs() const { return MYJOBSService(backend->baseUrl()); }

    // Returns the path of the written file, which is closed, and so fully written, by the time the
    // caller uses it. QVERIFY cannot be used here because it returns without a value, so a failure
    // ends the run instead.
    QString writeGridFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write a test file");
        f.write(bytes);
        return path;
    }

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // The same token is expected in the Authorization header as "Bearer tok-66".
        CacheManager().saveToken("tok-66", "surveyor@quorbit.id");
    }
    void cleanup() {
        delete backend;
        backend = nullptr;
        // The token is kept outside this object, so without this it would still be there for later
        // tests.
        CacheManager().removeAccessToken();
    }

    // Method, path, query, content type and form fields in order, and the record read back.
    void requestShape_data() {
        QTest::addColumn<int>("index");
        // Only the index passes through the test data; requestShape() takes the row itself from
        // the table.
        for (int i = 0; i < gridJobCalls().size(); ++i) QTest::newRow(gridJobCalls()[i].name) << i;
    }
    void requestShape() {
        QFETCH(int, index);
        const GridJobCall& op = gridJobCalls()[index];
        // Registered under the escaped path, so a call that builds a different one does not get
        // the sample.
        backend->onJson(op.method, "/" + QString(op.path), op.reply);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // The temporary service lives until the whole expression ends, which is after awaitTask()
        // has returned, so the coroutine's reference to it stays valid.
        QVERIFY(awaitTask(op.call(jobs())));
        // Exactly one request: no repeat and no extra call.
        QCOMPARE(backend->requests().size(), 1);
        const auto req = backend->last();
        QCOMPARE(req.method, QString(op.method));
        QCOMPARE(req.path, "/" + QString(op.path));
        QCOMPARE(req.queryItems, op.query);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-66"));
        if (!op.form.isEmpty()) {
            QCOMPARE(req.form, op.form);
            QVERIFY(req.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        } else {
            // Holds for the rows that delete as well as for those that read.
            QCOMPARE(req.header("Content-Type"), op.jsonHeader ? QByteArray("application/json") : QByteArray());
            QVERIFY(req.body.isEmpty());
        }
        QCOMPARE(alerts.count(), 0);
    }

    // The picture goes out as multipart form data, with seven text parts followed by the file.
    void pictureUpload() {
        backend->onJson("POST", "/api/v1/lead/image/store",
                        Json{{"status", true}, {"message", "Success"}, {"data", {{"id", "img-7"}}}});
        const QString file = writeGridFile("meter.heic", "heic-bytes");
        // The arguments are the lead id, the description, the file and the connection id; they
        // come back as the parts id, desc, images[] and lead_connection_id.
        auto r = awaitTask(jobs().fetchAddImage("2041", "Meteran PLN", file, "77"));
        QVERIFY(r && r->status == true);
        const auto req = backend->last();
        QCOMPARE(req.method, QString("POST"));
        QCOMPARE(req.path, QString("/api/v1/lead/image/store"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-66"));
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QStringList names{"id", "lead_connection_id", "category", "type", "desc", "category_sub", "project_id"};
        // The category and type are not among the arguments, so the service supplies them itself.
        // The last two fields have no value but must still be sent.
        const QStringList values{"2041", "77", "Grid Connection", "Connection", "Meteran PLN", "", ""};
        QCOMPARE(req.parts.size(), qsizetype(8));
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(req.parts[i].name, names[i]);
            QCOMPARE(QString::fromUtf8(req.parts[i].body), values[i]);
        }
        QCOMPARE(req.parts[7].name, QString("images[]"));
        QCOMPARE(req.parts[7].fileName, QString("meter.heic"));
        // The part is labelled image/png although the file is a .heic, and its bytes are passed on
        // unchanged.
        QCOMPARE(req.parts[7].contentType, QString("image/png"));
        QCOMPARE(req.parts[7].body, QByteArray("heic-bytes"));
    }

    // Ids that are empty, "." or ".." must give an empty result without a request. In a path, dot
    // segments are resolved away and an empty one leaves a gap, so the address would name
    // something else.
    void emptyIdSendsNothing() {
        const MYJOBSService s = jobs();
        // A real file, so the refused uploads below are due to the empty id and not to a missing
        // picture.
        const QString file = writeGridFile("a.png", "x");
        QVERIFY(!awaitTask(s.fetchContectionListMyJobs("")));
        QVERIFY(!awaitTask(s.fetchConnectionAddMyJobs("", "Sambungan")));
        QVERIFY(!awaitTask(s.fetchConnectionDeleteMyJobs("")));
        QVERIFY(!awaitTask(s.fetchConnectionTechnicalSpesificationMyJobs("..")));
        QVERIFY(!awaitTask(s.fetchConnectionTechnicalSpesificationUpdateMyJobs("", "1", "VA", "1", "")));
        QVERIFY(!awaitTask(s.fetchConnectionYearEnjoyInfoMyJobs("")));
        QVERIFY(!awaitTask(s.fetchConnectionEditYearEnjoyInfoMyJobs(".", "1")));
        QVERIFY(!awaitTask(s.fetchConnectionBillMyJobs("")));
        QVERIFY(!awaitTask(s.fetchConnectionAddBillMyJobs("", "2025-01-01", "1", "1")));
        // The first id is good and the second is not, so each id has to be checked by itself.
        QVERIFY(!awaitTask(s.fetchConnectionEditDetailBillMyJobs("77", "")));
        QVERIFY(!awaitTask(s.fetchConnectionEditBillMyJobs("", "5", "2025-01-01", "1", "1")));
        QVERIFY(!awaitTask(s.fetchConnectionDeleteBillMyJobs("77", "..")));
        // Empty connection id first, then an empty lead id: either one is enough to stop the
        // upload.
        QVERIFY(!awaitTask(s.fetchAddImage("2041", "", file, "")));
        QVERIFY(!awaitTask(s.fetchAddImage("", "", file, "77")));
        // Checked once at the end, so it covers all the calls above.
        QVERIFY(backend->requests().isEmpty());
    }

    // 404 is decoded; 500, a body that is not the record, and a refused connection give nothing,
    // and none of these calls says anything.
    void failuresAreSilent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("replied");
        // The result is there and carries the server's message, so a caller has to look at status
        // and not just at whether a reply came.
        QTest::newRow("404 decoded") << 404 << QByteArray(R"({"status":false,"message":"Connection not found"})")
                                     << true;
        // The body is valid JSON like the one above, so it is the status that makes the result
        // empty.
        QTest::newRow("500") << 500 << QByteArray(R"({"status":false})") << false;
        // The status is fine here, so it is the body, which is not JSON, that makes the result
        // empty.
        QTest::newRow("html") << 200 << QByteArray("<html></html>") << false;
    }
    void failuresAreSilent() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, replied);
        ScriptedReply r;
        r.status = status;
        r.body = body;
        backend->on("GET", "/api/v1/lead/connection/index", r);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        auto reply = awaitTask(jobs().fetchContectionListMyJobs("2041"));
        QCOMPARE(bool(reply), replied);
        // Read only when a reply is there; the other rows have nothing to look into.
        if (reply) QCOMPARE(*reply->message, QString("Connection not found"));
        QCOMPARE(alerts.count(), 0);
    }

    void refusedConnectionIsSilent() {
        // Uses a loopback port on which no server is expected to listen, instead of the backend
        // from init().
        const MYJOBSService closed(QStringLiteral("http://127.0.0.1:1/"));
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // The id is valid, so the empty result comes from the connection and not from the id
        // check. One POST and one GET are tried.
        QVERIFY(!awaitTask(closed.fetchConnectionAddMyJobs("2041", "Sambungan")));
        QVERIFY(!awaitTask(closed.fetchRateMyJobs()));
        QCOMPARE(alerts.count(), 0);
    }
};

QB_TEST(MyJobsGridServiceTest)
#include "myjobs_grid_service_test.moc"
