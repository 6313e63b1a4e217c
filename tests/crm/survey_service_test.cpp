/*
 * Calls CRMService against a FakeBackend and checks both the requests that arrive and the replies
 * the service hands back. A table of operations drives one generic test of method, path, query,
 * headers and form body; separate tests cover failed replies, empty ids and multipart uploads.
 * Before each test, init starts a fresh backend and saves a token, and cleanup deletes the
 * backend, so scripted routes and recorded requests do not carry over. A test that expects a reply
 * scripts its route first, then awaits the call, and only then reads the backend's record of the
 * request.
 */
#include "await_task.h"
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/crm/other_detail.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/service/remote/crm_service.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using qb::Json;
namespace ss = surveysamples;

namespace {

using Call = std::function<QCoro::Task<bool>(const CRMService&)>;

// One operation: how to call it, what must arrive, and the sample it is answered with.
struct Operation {
    const char* name;
    // Must not await by itself: it returns the task, which refers to the service it was called on,
    // so the service has to outlive the task.
    Call call;
    const char* method;
    const char* path;  // below the base, as sent
    // Compared even when empty, so an operation listed without a query also fails if the service
    // adds one.
    qb::Pairs query;
    // Read only when form is empty: true expects application/json on a request without a body,
    // false expects no Content-Type at all. With a form, the urlencoded type is expected whatever
    // this holds.
    bool jsonHeader;
    // Empty means the request must have no body; otherwise the decoded fields must equal this
    // list.
    qb::Pairs form;
    // Has to decode as the reply type of the operation, because requestShape also demands a result
    // that converts to true.
    Json reply;
};

// Reduces the different reply types to one bool, so that calls with unlike results fit the same
// Call type. The result says that a reply was decoded, not that its status was true. The task is
// taken by value and moved into the await, so the coroutine frame owns it and nothing refers back
// to the lambda that made it.
template <class Task>
QCoro::Task<bool> replied(Task task) {
    co_return bool(co_await std::move(task));
}

// The list is built once, on first use, and handed out by reference. The index stored in a test
// row therefore means the same entry when the test reads it back.
const QList<Operation>& operations() {
    static const QList<Operation> ops = {
        {"building list", [](const CRMService& s) { return replied(s.fetchLeadBuildingList("101")); }, "GET",
         "api/v1/lead/building/101/index", {}, true, {}, ss::buildingList("101")},
        {"building add", [](const CRMService& s) { return replied(s.fetchLeadBuildingListAdd("101", "Gudang")); },
         "POST", "api/v1/lead/building/101/store", {}, false, {{"name", "Gudang"}}, ss::done()},
        {"building detail", [](const CRMService& s) { return replied(s.fetchLeadBuildingDetail("101", "2011")); },
         "GET", "api/v1/lead/building/101/2011/show", {}, false, {}, ss::buildingDetail("101", "2011")},
        {"building edit",
         [](const CRMService& s) { return replied(s.fetchLeadBuildingDetailEdit("101", "2011", "Kantor")); }, "PUT",
         "api/v1/lead/building/101/2011/update", {}, false, {{"name", "Kantor"}}, ss::done()},
        {"building delete",
         [](const CRMService& s) { return replied(s.fetchLeadBuildingDetailDelete("101", "2011")); }, "DELETE",
         "api/v1/lead/building/101/2011/delete", {}, false, {}, ss::done()},
        {"building progress", [](const CRMService& s) { return replied(s.fetchUpdateBuilding("B-7", "2011", "75")); },
         "PUT", "api/v1/lead/building/progress/B-7/2011/update", {}, false, {{"progress_buildings", "75"}},
         ss::done()},
        {"survey picture delete",
         [](const CRMService& s) { return replied(s.fetchDeleteImageBuilding("2011", "88")); }, "DELETE",
         "api/v1/lead/building/image/2011/88/delete", {}, false, {}, ss::done()},
        {"calculation",
         [](const CRMService& s) { return replied(s.fetchLeadBuildingDetailCalculation("101", "2011")); }, "GET",
         "api/v1/lead/calculation/101/2011", {}, false, {}, ss::calculation("101", "2011")},
        {"others", [](const CRMService& s) { return replied(s.fetchLeadBuildingDetailOther("101", "2011")); }, "GET",
         "api/v1/lead/others/101/2011", {}, false, {}, ss::others("101", "2011")},
        {"others delete", [](const CRMService& s) { return replied(s.fetchDeleteOther("101", "2011", "9")); },
         "DELETE", "api/v1/lead/others/101/2011/9/delete", {}, false, {}, ss::done()},
        {"contact persons", [](const CRMService& s) { return replied(s.fetchLeadContactPersonEngineerList("101")); },
         "GET", "api/v1/lead/contact/101", {}, true, {}, ss::contactPersons("101")},
        {"contact add",
         [](const CRMService& s) {
             // The "&" in the description checks form escaping: sent raw, it would end desc after
             // "PIC " and start another field with " teknisi".
             return replied(s.fetchLeadContactPersonEngineerListAdd("101", "Agus", "0812", "PIC & teknisi"));
         },
         "POST", "api/v1/lead/contact/101/store", {}, false,
         {{"name", "Agus"}, {"phone", "0812"}, {"desc", "PIC & teknisi"}}, ss::done()},
        {"contact edit",
         [](const CRMService& s) {
             // Unlike the building edit, this one travels as a POST whose form carries
             // _method=PUT, so both the real method and that extra first field are part of what is
             // checked.
             return replied(s.fetchLeadContactPersonEngineerListEdit("101", "4", "Agus", "0812", "PIC"));
         },
         "POST", "api/v1/lead/contact/101/4/update", {}, false,
         {{"_method", "PUT"}, {"name", "Agus"}, {"phone", "0812"}, {"desc", "PIC"}}, ss::done()},
        {"contact delete",
         [](const CRMService& s) { return replied(s.fetchLeadContactPersonEngineerListDelete("101", "4")); },
         "DELETE", "api/v1/lead/contact/101/4/delete", {}, false, {}, ss::done()},
        {"documents", [](const CRMService& s) { return replied(s.fetchDocumentList("101")); }, "GET",
         "api/v1/lead/docs/101/index", {}, true, {}, ss::documents("101")},
        {"document delete", [](const CRMService& s) { return replied(s.fetchDeleteDocument("31")); }, "DELETE",
         "api/v1/lead/docs/31/delete", {}, true, {}, ss::done()},
        {"connection list", [](const CRMService& s) { return replied(s.fetchContectionList("BID-9")); }, "GET",
         "api/v1/lead/connection/index", {{"q_lead_id", "BID-9"}, {"q_paging", "100"}}, true, {},
         ss::connectionList("BID-9")},
        {"connection add", [](const CRMService& s) { return replied(s.fetchConnectionAdd("101", "Sambungan 2")); },
         "POST", "api/v1/lead/connection/store", {}, false, {{"lead_id", "101"}, {"connection_name", "Sambungan 2"}},
         ss::connectionAdded("101", "Sambungan 2", "77")},
        {"connection delete", [](const CRMService& s) { return replied(s.fetchConnectionDelete("77")); }, "DELETE",
         "api/v1/lead/connection/77/delete", {}, true, {}, ss::done()},
        {"connection technical data",
         [](const CRMService& s) { return replied(s.fetchConnectionTechnicalSpesification("77")); }, "GET",
         "api/v1/lead/connection/technical_spesification/77/show", {}, true, {}, ss::connectionDetail("77")},
        {"technical specification update",
         [](const CRMService& s) {
             // These arguments are all plain strings, so swapping two would still compile. Their
             // distinct values show that amount, unit, rate id and phase land in ts_amount,
             // ts_amount_uom, ts_rate_id and ts_phase.
             return replied(s.fetchConnectionTechnicalSpesificationUpdate("77", "5500", "kVA", "3", "3 Phase"));
         },
         "PUT", "api/v1/lead/connection/technical_spesification/77/update", {}, false,
         {{"ts_amount", "5500"}, {"ts_amount_uom", "kVA"}, {"ts_rate_id", "3"}, {"ts_phase", "3 Phase"}},
         ss::done()},
        {"yearly enjoy", [](const CRMService& s) { return replied(s.fetchConnectionYearEnjoyInfo("77")); }, "GET",
         "api/v1/lead/connection/yearly_enjoy_info/77/show", {}, true, {}, ss::connectionDetail("77")},
        {"yearly enjoy update",
         [](const CRMService& s) { return replied(s.fetchConnectionEditYearEnjoyInfo("77", "2")); }, "PUT",
         "api/v1/lead/connection/yearly_enjoy_info/77/update", {}, false, {{"yei_ds", "2"}},
         ss::connectionDetail("77")},
        {"bills", [](const CRMService& s) { return replied(s.fetchConnectionBill("77")); }, "GET",
         "api/v1/lead/connection/bill/77/index", {}, true, {}, ss::billList("77")},
        {"bill add",
         [](const CRMService& s) { return replied(s.fetchConnectionAddBill("77", "2025-03-01", "320", "80")); },
         "POST", "api/v1/lead/connection/bill/77/store", {}, false,
         {{"bill_date", "2025-03-01"}, {"lwbp", "320"}, {"wbp", "80"}}, ss::billList("77")},
        {"bill", [](const CRMService& s) { return replied(s.fetchConnectionEditDetailBill("77", "5")); }, "GET",
         "api/v1/lead/connection/bill/77/5/edit", {}, true, {}, ss::bill("77", "5")},
        {"bill edit",
         [](const CRMService& s) { return replied(s.fetchConnectionEditBill("77", "5", "2025-04-01", "300", "70")); },
         "PUT", "api/v1/lead/connection/bill/77/5/update", {}, false,
         {{"bill_date", "2025-04-01"}, {"lwbp", "300"}, {"wbp", "70"}}, ss::done()},
        {"bill delete", [](const CRMService& s) { return replied(s.fetchConnectionDeleteBill("77", "5")); }, "DELETE",
         "api/v1/lead/connection/bill/77/5/delete", {}, false, {}, ss::bill("77", "5")},
        {"picture delete", [](const CRMService& s) { return replied(s.fetchDeleteImage("12")); }, "DELETE",
         "api/v1/lead/image/12/delete", {}, true, {}, ss::done()},
        {"rates", [](const CRMService& s) { return replied(s.fetchRate()); }, "GET", "api/v1/rate/index", {}, true, {},
         ss::rates()},
        {"id with a slash", [](const CRMService& s) { return replied(s.fetchLeadBuildingDetail("1/2", "a b")); },
         "GET", "api/v1/lead/building/1%2F2/a%20b/show", {}, false, {}, ss::buildingDetail("1", "2")},
    };
    return ops;
}

}  // namespace

// Qt Test finds the tests through the private slots: a slot with the suffix _data fills the rows
// for the slot of the same name, and init and cleanup run around each row, not just around each
// function.
class SurveyServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Lives as long as the test object, so files written by one test stay until the whole class is
    // done. Tests that need a missing file must use a name that is not written elsewhere.
    QTemporaryDir dir;

    // Returns a new service each time, because init replaces the backend and a stored service
    // could keep the address of a deleted one. The callers use it as a temporary, which lives
    // until the end of the full expression; that is why the fetch and its awaitTask stand in the
    // same expression.
    CRMService service() const {
        return CRMService(backend->baseUrl());
    }

    // Writes the bytes and returns the full path. The local QFile closes and flushes when the
    // function returns, so the content is on disk before the service opens it. Reusing a name
    // replaces the earlier content.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // QVERIFY cannot stand here, since on failure it does a plain return and this function
        // must return a QString; qFatal ends the run instead.
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write a test file");
        f.write(bytes);
        return path;
    }

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // The service is given only a base URL, so it must find the token in this store. The
        // Authorization check in requestShape relies on the exact value saved here.
        CacheManager().saveToken("tok-13", "sales@quorbit.id");
    }
    // Deleting a child QObject by hand also removes it from its parent, so the test object will
    // not delete it a second time. Clearing the pointer keeps a stale address from being used
    // before the next init.
    void cleanup() {
        delete backend;
        backend = nullptr;
    }

    // Rows carry just an index into operations(), so Operation itself does not have to be a type
    // that a QTest column can store.
    void requestShape_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < operations().size(); ++i) QTest::newRow(operations()[i].name) << i;
    }
    // Runs one table entry from call to recorded request. The route is scripted with the expected
    // method and path, the call is awaited, and then the single recorded request is compared piece
    // by piece.
    void requestShape() {
        QFETCH(int, index);
        const Operation& op = operations()[index];
        backend->onJson(op.method, "/" + QString(op.path), op.reply);
        // Has to exist before the call, since a spy records only signals emitted after it is
        // attached.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(awaitTask(op.call(service())));
        // Exactly one request: neither a retry nor a second lookup may go out for a single call.
        QCOMPARE(backend->requests().size(), 1);
        const auto req = backend->last();
        QCOMPARE(req.method, QString(op.method));
        // The path is compared in its escaped form. For the ids "1/2" and "a b" it must read
        // 1%2F2/a%20b, so the slash stays inside one path segment instead of making two.
        QCOMPARE(req.path, "/" + QString(op.path));
        QCOMPARE(req.queryItems, op.query);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-13"));
        if (!op.form.isEmpty()) {
            QCOMPARE(req.form, op.form);
            QVERIFY(req.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        } else {
            QCOMPARE(req.header("Content-Type"), op.jsonHeader ? QByteArray("application/json") : QByteArray());
            QVERIFY(req.body.isEmpty());
        }
        QCOMPARE(alerts.count(), 0);
    }

    // Out of range, not JSON, a wrong kind: nothing, and the service says nothing.
    void failuresAreSilent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("replied");
        // A 404 with a JSON body is still decoded, so the caller can read the server's message.
        // The false status inside the body does not turn the reply into nothing.
        QTest::newRow("404 decoded") << 404 << QByteArray(R"({"status":false,"message":"Connection not found"})")
                                     << true;
        // The body is valid JSON and has the same status field as the 404 row, so the HTTP status
        // alone makes the difference here.
        QTest::newRow("500") << 500 << QByteArray(R"({"status":false})") << false;
        QTest::newRow("html") << 200 << QByteArray("<html></html>") << false;
        // Valid JSON, but a list where the reply must be an object.
        QTest::newRow("array") << 200 << QByteArray("[]") << false;
        // One field of the wrong kind drops the whole reply, even with HTTP 200 and a true status.
        // The update form sends yei_ds as text, but a reply may not.
        QTest::newRow("yei_ds text") << 200 << QByteArray(R"({"status":true,"data":{"data":[{"yei_ds":"2"}]}})")
                                     << false;
    }
    void failuresAreSilent() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, replied);
        ScriptedReply r;
        r.status = status;
        r.body = body;
        // The route is given without a query although the call adds q_lead_id and q_paging, so it
        // is matched on the path alone.
        backend->on("GET", "/api/v1/lead/connection/index", r);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        auto reply = awaitTask(service().fetchContectionList("101"));
        QCOMPARE(bool(reply), replied);
        // Only the 404 row yields a reply, so the text can be fixed here.
        if (reply) QCOMPARE(*reply->message, QString("Connection not found"));
        QCOMPARE(alerts.count(), 0);
    }

    void emptyIdSendsNothing() {
        QVERIFY(!awaitTask(service().fetchLeadBuildingDetail("101", "")));
        QVERIFY(!awaitTask(service().fetchConnectionBill("")));
        // The file exists and can be read, so the empty connection id is the only reason left for
        // sending nothing.
        QVERIFY(!awaitTask(service().fetchAddImage("101", "Meteran", writeFile("m.png", "png"), "")));
        // The falsy results alone would not prove this, as a failed request gives the same result;
        // the empty record shows that nothing left the service.
        QVERIFY(backend->requests().isEmpty());
    }

    // Three files: five text fields in order, then three streamed "images[]" parts in list order.
    void surveyPicturesStreamed() {
        backend->onJson("POST", "/api/v1/lead/building/image/2011/store", ss::done());
        // The first file holds 3000 equal bytes, so a body that is cut short shows up as a wrong
        // length when part 5 is compared.
        const QStringList files = {writeFile("atap.jpg", QByteArray(3000, 'a')), writeFile("panel.mp4", "video"),
                                   writeFile("catatan.pdf", "%PDF-1.4")};
        QVERIFY(awaitTask(service().fetchAddImageBuilding("101", "Outside", "Roof Top", "Atap barat", files, "2011")));
        const auto req = backend->last();
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(req.parts.size(), 8);
        const QStringList names = {"lead_id", "type", "category", "category_sub", "desc"};
        // "Survey" is not among the arguments; the service fills in the type itself. The building
        // id 2011 appears only in the path, not as a field.
        const QStringList values = {"101", "Survey", "Outside", "Roof Top", "Atap barat"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(req.parts[i].name, names[i]);
            QCOMPARE(QString::fromUtf8(req.parts[i].body), values[i]);
            // A file name on a text part would make a server treat the field as an uploaded file.
            QVERIFY(req.parts[i].fileName.isEmpty());
        }
        const QStringList fileNames = {"atap.jpg", "panel.mp4", "catatan.pdf"};
        for (int i = 0; i < 3; ++i) {
            // Parts 0 to 4 are the text fields, so file i sits at 5 + i: the last of the three is
            // part 7.
            const auto& part = req.parts[5 + i];
            QCOMPARE(part.name, QString("images[]"));
            QCOMPARE(part.fileName, fileNames[i]);
            QCOMPARE(part.contentType, QString("application/octet-stream"));
        }
        QCOMPARE(req.parts[5].body, QByteArray(3000, 'a'));
        QCOMPARE(req.parts[7].body, QByteArray("%PDF-1.4"));
    }

    // With an empty file list the request is still multipart, with the five text fields and no
    // file part.
    void calculationWithoutFiles() {
        backend->onJson("POST", "/api/v1/lead/calculation/101/2011/save", ss::done());
        const QString roofs = R"({"roofs":[{"wp":"550","pcs":"12","desc":"Dak beton"}]})";
        QVERIFY(awaitTask(service().fetchCalculationUpdate("101", "2011", roofs, "40", "15", "Hybrid 5 kW", "1", {})));
        const auto req = backend->last();
        QCOMPARE(req.parts.size(), 5);
        const QStringList names = {"roofs", "dc_cable", "ac_cable", "inverter_type", "inventer_qty"};
        for (int i = 0; i < 5; ++i) QCOMPARE(req.parts[i].name, names[i]);
        // The roofs text must arrive unchanged; parsing and writing it again could alter key order
        // or spacing and would fail here.
        QCOMPARE(QString::fromUtf8(req.parts[0].body), roofs);
    }

    // The notes are the last argument, after the files, yet they are sent before them: subject,
    // notes, then images[]. The lead and building ids go into the path only.
    void othersUpload() {
        backend->onJson("POST", "/api/v1/lead/others/101/2011/store", ss::done());
        QVERIFY(awaitTask(service().fetchAddImageBuildingOther("101", "2011", "Akses atap",
                                                               {writeFile("tangga.jpg", "jpg")}, "Tangga 6 m")));
        const auto req = backend->last();
        QCOMPARE(req.parts.size(), 3);
        QCOMPARE(req.parts[0].name, QString("subject"));
        QCOMPARE(req.parts[1].name, QString("notes"));
        QCOMPARE(req.parts[2].name, QString("images[]"));
        QCOMPARE(req.parts[2].fileName, QString("tangga.jpg"));
    }

    // A file that cannot be read: nothing is sent, nothing comes back.
    void unreadableFileSendsNothing_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("survey picture") << 0;
        QTest::newRow("document") << 1;
        QTest::newRow("connection picture") << 2;
    }
    void unreadableFileSendsNothing() {
        QFETCH(int, which);
        const QString missing = dir.filePath("gone.jpg");
        // The readable file comes first on purpose: the service must notice the missing second one
        // before it sends anything, rather than upload what it can.
        const QStringList files = {writeFile("ada.jpg", "x"), missing};
        // Starts as true so that a row whose number matches no branch fails instead of passing
        // without a call.
        bool got = true;
        if (which == 0) got = bool(awaitTask(service().fetchAddImageBuilding("101", "Inside", "Attic", "", files, "2011")));
        if (which == 1) got = bool(awaitTask(service().fetchAddDocument("101", "Lead", "Quotation", missing)));
        if (which == 2) got = bool(awaitTask(service().fetchAddImage("101", "Meteran", missing, "77")));
        QVERIFY(!got);
        QVERIFY(backend->requests().isEmpty());
    }

    void documentUpload() {
        backend->onJson("POST", "/api/v1/lead/docs/store", ss::addedImage("101", "Quotation", "Lead"));
        const QString pdf = writeFile("penawaran.pdf", "%PDF-1.7 quotation");
        auto reply = awaitTask(service().fetchAddDocument("101", "Lead", "Quotation", pdf));
        // Checks two things: that a reply was decoded, and that its status is present and true.
        QVERIFY(reply && reply->status.value_or(false));
        const auto req = backend->last();
        QCOMPARE(req.parts.size(), 7);
        const QStringList names = {"lead_id", "type", "category", "category_sub", "date", "desc"};
        // Fields without a value are sent as empty text, not left out, so the count stays at six
        // fields plus one file.
        const QStringList values = {"101", "Lead", "Quotation", "", "", ""};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(req.parts[i].name, names[i]);
            QCOMPARE(QString::fromUtf8(req.parts[i].body), values[i]);
        }
        QCOMPARE(req.parts[6].name, QString("files[]"));
        QCOMPARE(req.parts[6].fileName, QString("penawaran.pdf"));
        QCOMPARE(req.parts[6].contentType, QString("image/png"));
        QCOMPARE(req.parts[6].body, QByteArray("%PDF-1.7 quotation"));
    }

    void connectionPictureUpload() {
        backend->onJson("POST", "/api/v1/lead/image/store", ss::addedImage("101", "Grid Connection", "Connection"));
        QVERIFY(awaitTask(service().fetchAddImage("101", "Meteran PLN", writeFile("meter.heic", "heic"), "77")));
        const auto req = backend->last();
        QCOMPARE(req.parts.size(), 7);
        const QStringList names = {"id", "lead_connection_id", "category", "type", "desc", "project_id"};
        // The lead id travels as "id" and the connection id as lead_connection_id. Category and
        // type are supplied by the service, and project_id is sent empty.
        const QStringList values = {"101", "77", "Grid Connection", "Connection", "Meteran PLN", ""};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(req.parts[i].name, names[i]);
            QCOMPARE(QString::fromUtf8(req.parts[i].body), values[i]);
        }
        QCOMPARE(req.parts[6].name, QString("images[]"));
        QCOMPARE(req.parts[6].contentType, QString("image/png"));
        QCOMPARE(req.parts[6].fileName, QString("meter.heic"));
    }

    // A path without any "/": a streamed part takes its base name, a part read whole the whole path.
    void partNames() {
        backend->onJson("POST", "/api/v1/lead/docs/store", ss::addedImage("101", "Quotation", "Lead"));
        backend->onJson("POST", "/api/v1/lead/building/image/2011/store", ss::done());
        // Named like a Windows path; on this platform that is one file in the working folder.
        const QString path = R"(C:\Survey\laporan.pdf)";
        {
            // The inner scope closes the file before the upload; otherwise its three bytes might
            // still sit in the write buffer when the service reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("pdf");
        }
        QVERIFY(awaitTask(service().fetchAddDocument("101", "Proposal", "Engineering Report", path)));
        QCOMPARE(backend->last().parts.last().fileName, path);
        QVERIFY(awaitTask(service().fetchAddImageBuilding("101", "Inside", "Attic", "", {path}, "2011")));
        // This file lies in the working folder, outside the temporary directory, so it needs its
        // own removal. That happens before the last comparison because a failing QCOMPARE returns
        // at once.
        QFile::remove(path);
        // The streamed name is also cut at backslashes, which leaves just the part after
        // "Survey\".
        QCOMPARE(backend->last().parts.last().fileName, QString("laporan.pdf"));
    }
};

// The .moc include below must stay: the Q_OBJECT class is defined in this .cpp, so its meta-object
// code is compiled along with it.
QB_TEST(SurveyServiceTest)
#include "survey_service_test.moc"
