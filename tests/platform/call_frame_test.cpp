/*
 * Runs calls through CallFrame against small servers on the local machine and checks three things:
 * what the caller gets, what reached the server and whether an alert was raised. In the usual path
 * a test scripts a reply on the fake backend that init started, awaits a call on the frame pointed
 * at it, then looks at the result and the recorded request. Broken links are played by a server
 * that hangs up and by one that sends raw bytes. The off-thread tests change a process-wide size
 * limit and parse hook, which must be put back before the next test runs.
 */
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "await_task.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "platform/call_frame.h"
#include "platform/reply_parsing.h"
#include "raw_http_server.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <QTemporaryFile>
#include <QTest>

using qb::CallFrame;
using qb::Json;
using qb::Request;

// Lets a test wait for a coroutine from ordinary code. The macro replaces the bare word from here
// to the end of the file; co_await is a different token and is left alone.
#define await awaitTask

namespace {
// Reads the head of one request on each connection and hangs up without a word: a link that
// drops after the server took the request. Counts the requests that reached it.
class HangUpServer : public QTcpServer {
public:
    // Counts finished request heads, not connections, so a connection opened without a request on
    // it does not count.
    int requests = 0;
    QList<QByteArray> lines;
    // Port 0 lets the system pick a free one, so baseUrl is meaningful only after start has
    // succeeded.
    bool start() { return listen(QHostAddress::LocalHost, 0); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

protected:
    // Takes the raw handle itself, so the connection does not enter QTcpServer's own queue. The
    // socket is a child of the server and goes with it at the latest.
    void incomingConnection(qintptr handle) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        // A head can arrive in several pieces, so what was read has to last from one readyRead to
        // the next. The shared pointer is owned by the connected lambda and is freed with the
        // connection.
        auto head = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
            // The head was completed by an earlier piece, so this is the rest of a body: it is
            // read and dropped, and the request is not counted a second time.
            if (head->contains("\r\n\r\n")) {
                socket->readAll();
                return;
            }
            *head += socket->readAll();
            if (!head->contains("\r\n\r\n")) return;
            ++requests;
            lines.append(head->left(head->indexOf("\r\n")));
            // Closes without having written a byte, so the client sees the link end before any
            // status line.
            socket->disconnectFromHost();
        });
    }
};
}  // namespace

class CallFrameTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Given a new value in init, because its address comes from the backend started for that test.
    CallFrame frame;

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        frame = CallFrame(backend->baseUrl());
        // Stored tokens live outside the test object and would carry over from one test to the
        // next. headersAndBodies counts on none being there for its first check.
        CacheManager().saveRefreshToken(std::nullopt);
    }
    void cleanup() { delete backend; }

    // The default range ends at 404: a 404 is decoded and a 405 is not. Being in range is not
    // enough, as the body must also be a JSON object whose fields have the right kind, so the text
    // "true" for a boolean fails the whole record.
    void statusRange_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("200") << 200 << QByteArray(R"({"status":true,"message":"ok"})") << true;
        QTest::newRow("404 decoded") << 404 << QByteArray(R"({"status":false,"message":"Lead not found"})") << true;
        QTest::newRow("302 in range") << 302 << QByteArray(R"({"status":false})") << true;
        QTest::newRow("302 not json") << 302 << QByteArray("<html></html>") << false;
        QTest::newRow("405") << 405 << QByteArray(R"({"status":false})") << false;
        QTest::newRow("500") << 500 << QByteArray(R"({"status":false})") << false;
        QTest::newRow("html") << 200 << QByteArray("<html><body>oops</body></html>") << false;
        QTest::newRow("array") << 200 << QByteArray("[1,2]") << false;
        QTest::newRow("wrong kind") << 200 << QByteArray(R"({"status":"true"})") << false;
    }
    void statusRange() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, decoded);
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        backend->on("GET", "/api/v1/lead/detail/7/edit", reply);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        auto r = await(frame.call<GlobalResponse>(Request::get("lead/detail/7/edit")));
        QCOMPARE(bool(r), decoded);
        // This row was just seen to decode, so the record is there. It shows that the server's own
        // message reaches the caller even with an error status.
        if (status == 404) QCOMPARE(*r->message, QString("Lead not found"));
        QCOMPARE(alerts.count(), 0);  // silent services never show anything
    }

    void refusedConnectionAlertsOnlyWhenFlagged() {
        // Nothing is expected to listen on port 1, so the connection fails before there is a
        // reply.
        CallFrame dead("http://127.0.0.1:1/");
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!await(dead.call<GlobalResponse>(Request::get("x"))));
        QCOMPARE(alerts.count(), 0);
        // The policy is read at the time of the call, so changing it on an existing frame takes
        // effect with the next one.
        dead.policy.alertOnException = true;
        QVERIFY(!await(dead.call<GlobalResponse>(Request::get("x"))));
        QCOMPARE(alerts.count(), 1);
        // The second argument of the signal is the text shown.
        QCOMPARE(alerts[0][1].toString(), QString("An unknown network error has occurred"));
        // Outside the range is no exception: nothing shown even when flagged.
        CallFrame flagged(backend->baseUrl(), {.alertOnException = true});
        backend->onJson("GET", "/api/v1/x", {{"status", false}}, 500);
        QVERIFY(!await(flagged.call<GlobalResponse>(Request::get("x"))));
        // Still the one alert from above, as the spy covers the whole test. A 500 is a complete
        // reply that was not accepted, while the refused connection was a failed transfer.
        QCOMPARE(alerts.count(), 1);
    }

    void queryAndPathEncoding() {
        backend->onJson("GET", "/api/v1/lead/index", {{"status", true}});
        // The ampersand, equals sign, hash, plus and space each have a meaning in a query, and the
        // accented letter needs UTF-8. Unescaped, the ampersand alone would split the value into
        // two items.
        const QString search = "a&b=c#d+e f é";
        await(frame.call<GlobalResponse>(Request::get("lead/index", {{"q_client_name", search}, {"q_empty", ""}, {"q_lead_no", search}})));
        auto req = backend->last();
        // An empty value still counts as an item: it must be sent as "q_empty=" and not be left
        // out.
        QCOMPARE(req.queryItems.size(), 3);
        QCOMPARE(req.queryItems[0].first, QString("q_client_name"));
        QCOMPARE(req.queryItems[0].second, search);
        QCOMPARE(req.queryItems[1].second, QString());
        // Looks at the raw query, because after parsing, a bare name and a name with an empty
        // value can look the same.
        QVERIFY(req.query.contains("q_empty=&"));
        QCOMPARE(req.queryItems[2].second, search);

        // seg turns "a/b?c" into a%2Fb%3Fc, so the id stays one path segment. The reply is
        // registered under the escaped path, so a slash left as it is would miss it, and so would
        // a second escaping into %252F.
        backend->onJson("GET", "/api/v1/lead/a%2Fb%3Fc/edit", {{"status", true}});
        auto r = await(frame.call<GlobalResponse>(Request::get("lead/" + qb::seg("a/b?c") + "/edit")));
        QVERIFY(r);
        QCOMPARE(backend->last().path, QString("/api/v1/lead/a%2Fb%3Fc/edit"));
    }

    void headersAndBodies() {
        backend->onJson("DELETE", "/api/v1/lead/delete_selected", {{"status", true}});
        // Unlike the usual DELETE this one has a body, and both the body and its content type must
        // reach the server.
        await(frame.call<GlobalResponse>(Request::del("lead/delete_selected", Json{{"selected", {"1", "2"}}})));
        auto del = backend->last();
        QCOMPARE(del.method, QString("DELETE"));
        QCOMPARE(QString::fromStdString(del.json.dump()), QString(R"({"selected":["1","2"]})"));
        // With no token stored the header is still sent, with the word null in the token's place.
        QCOMPARE(del.header("Authorization"), QByteArray("Bearer null"));
        QCOMPARE(del.header("Content-Type"), QByteArray("application/json"));

        // The frame is not rebuilt after this, yet the next request carries the new token: it is
        // looked up for each call.
        CacheManager().saveToken("tok-123", "a@b.c");
        backend->onJson("POST", "/api/v1/lead/store", {{"status", true}});
        await(frame.call<GlobalResponse>(Request::postForm("lead/store", {{"client_name", "PT Surya & Co"}, {"progress", "10"}})));
        auto post = backend->last();
        QCOMPARE(post.header("Authorization"), QByteArray("Bearer tok-123"));
        QVERIFY(post.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        // Compared after the server has decoded the form, so the ampersand in the name must have
        // been escaped on the way.
        QCOMPARE(post.form, (qb::Pairs{{"client_name", "PT Surya & Co"}, {"progress", "10"}}));

        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(QByteArray(1000, 'x'));
        // The client opens the file by its name, so bytes still in this object's buffer would be
        // missing from the upload.
        file.flush();
        backend->onJson("POST", "/api/v1/up", {{"status", true}});
        auto up = await(frame.call<GlobalResponse>(Request::multipart("up", {{"lead_id", "9"}}, {{"images[]", file.fileName()}})));
        QVERIFY(up);
        auto m = backend->last();
        QVERIFY(m.header("Content-Type").startsWith("multipart/form-data; boundary="));
        // One part for the text field and one for the file, in that order.
        QCOMPARE(m.parts.size(), 2);
        QCOMPARE(m.parts[0].name, QString("lead_id"));
        QCOMPARE(m.parts[1].name, QString("images[]"));
        QCOMPARE(m.parts[1].size, 1000);

        // A file that cannot be read ends the call with nothing, before anything is sent.
        const int before = int(backend->requests().size());
        QVERIFY(!await(frame.call<GlobalResponse>(Request::multipart("up", {}, {{"images[]", "/nonexistent/file.png"}}))));
        // The count is unchanged, so the missing file was noticed before a connection carried the
        // request.
        QCOMPARE(int(backend->requests().size()), before);
        CacheManager().saveRefreshToken(std::nullopt);
    }

    // A write whose connection ends before its reply reaches the server once, and its caller gets
    // the failure; only a GET that reads may be sent again by the client.
    void aDroppedWriteIsSentOnce_data() {
        QTest::addColumn<QString>("kind");
        // For a reading GET a repeat is allowed but not required, so that row asks for one request
        // or more. The others demand exactly one.
        QTest::addColumn<bool>("mayRepeat");
        QTest::newRow("POST form") << "post" << false;
        QTest::newRow("PUT JSON") << "put" << false;
        QTest::newRow("DELETE") << "delete" << false;
        QTest::newRow("DELETE with a body") << "delete body" << false;
        QTest::newRow("multipart upload") << "multipart" << false;
        QTest::newRow("multipart from memory") << "multipart memory" << false;
        // A GET that changes something on the server has its own constructor, since the method
        // alone does not tell that repeating it would do harm.
        QTest::newRow("changing GET") << "changing get" << false;
        QTest::newRow("reading GET") << "get" << true;
    }
    void aDroppedWriteIsSentOnce() {
        QFETCH(QString, kind);
        QFETCH(bool, mayRepeat);
        HangUpServer server;
        QVERIFY(server.start());
        QTemporaryFile file;
        QVERIFY(file.open());
        // Large enough to keep the upload going past its head, which is all the server waits for
        // before it hangs up.
        file.write(QByteArray(300000, 'v'));
        file.flush();
        Request request;
        if (kind == "post") request = Request::postForm("lead/store", {{"client_name", "PT Surya"}});
        else if (kind == "put") request = Request::putJson("lead/101/update", Json{{"client_name", "PT Surya"}});
        else if (kind == "delete") request = Request::del("lead/101/delete");
        else if (kind == "delete body") request = Request::del("lead/delete_selected", Json{{"selected", {"1"}}});
        else if (kind.startsWith("multipart")) {
            request = Request::multipart("billing/invoice/payment/store", {{"amount", "5"}}, {{"files[]", file.fileName()}});
            // The two multipart rows share this branch. The file is sent from memory only for the
            // kind that ends in "memory", so both ways of supplying the body are covered.
            request.files[0].inMemory = kind.endsWith("memory");
        } else if (kind == "changing get") request = Request::changingGet("billing/invoice/7/cancel");
        else request = Request::get("lead/index");
        CallFrame alerting(server.baseUrl(), {.alertOnException = true});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const auto reply = await(alerting.call<GlobalResponse>(request));
        QVERIFY(!reply);
        QCOMPARE(alerts.count(), 1);  // the failure, shown as every failed transfer is
        // A resend would have come before the failure: Qt finishes the reply only once it gives up.
        if (mayRepeat) QVERIFY(server.requests >= 1);
        else QCOMPARE(server.requests, 1);
    }

    // The upload's body is the multipart form the server reads: text fields, then each file whole.
    void multipartBodyAsTheServerReadsIt() {
        QTemporaryFile first, second;
        QVERIFY(first.open() && second.open());
        first.write(QByteArray(70000, 'a'));
        first.flush();
        // Four bytes next to 70,000, so both a tiny and a large file have to come through whole in
        // one form.
        second.write("tiny");
        second.flush();
        backend->onJson("POST", "/api/v1/up", {{"status", true}});
        Request request = Request::multipart("up", {{"lead_id", "9"}, {"note", "a \"quoted\" note"}},
                                             {{"images[]", first.fileName(), "a.png", "image/png"},
                                              {"images[]", second.fileName(), "b.txt", {}, true}});
        QVERIFY(await(frame.call<GlobalResponse>(request)));
        const auto m = backend->last();
        QCOMPARE(m.header("MIME-Version"), QByteArray("1.0"));
        // The fields keep their place before the files: parts 0 and 1 are the text fields, 2 and 3
        // the files in the order given.
        QCOMPARE(m.parts.size(), 4);
        QCOMPARE(m.parts[1].name, QString("note"));
        QCOMPARE(m.parts[2].fileName, QString("a.png"));
        QCOMPARE(m.parts[2].contentType, QString("image/png"));
        QCOMPARE(m.parts[2].size, 70000);
        QCOMPARE(m.parts[3].fileName, QString("b.txt"));
        QCOMPARE(m.parts[3].size, 4);
    }

    // A REST reply is judged as it stands: a 3xx inside the range is read, its target never asked.
    void restCallsFollowNoRedirect() {
        // The redirect carries a readable body of its own and 302 lies inside the default range,
        // so it counts as an answer.
        ScriptedReply moved = ScriptedReply::json({{"status", false}, {"message", "Moved"}}, 302);
        moved.headers = {{"Location", (backend->baseUrl() + "api/v1/target").toUtf8()}};
        backend->on("GET", "/api/v1/moved", moved);
        // The target would answer with status true. The false checked below can therefore come
        // only from the redirect's own body.
        backend->onJson("GET", "/api/v1/target", {{"status", true}});
        backend->clearRequests();
        auto reply = await(frame.call<GlobalResponse>(Request::get("moved")));
        QVERIFY(reply);
        QCOMPARE(reply->status, std::optional<bool>(false));
        QCOMPARE(backend->requestsTo("/api/v1/target").size(), 0);

        // Outside a narrower range the 3xx is simply not accepted.
        CallFrame strict(backend->baseUrl(), {.minStatus = 200, .maxStatus = 299});
        // Refused for its status alone, since the same reply was read by the default frame above.
        // Its target is still not asked.
        QVERIFY(!await(strict.call<GlobalResponse>(Request::get("moved"))));
        QCOMPARE(backend->requestsTo("/api/v1/target").size(), 0);
    }

    // A download frame follows the redirect; the final status counts.
    void downloadFramesFollowRedirects() {
        ScriptedReply moved;
        moved.status = 302;
        moved.headers = {{"Location", (backend->baseUrl() + "files/b.bin").toUtf8()}};
        backend->on("GET", "/files/a.bin", moved);
        ScriptedReply file;
        file.body = "payload";
        file.contentType = "application/octet-stream";
        backend->on("GET", "/files/b.bin", file);
        // The frame's base is the whole address of the file, so the request adds an empty path.
        // The prefix is emptied as well, because these files do not lie under api/v1, and no token
        // is sent along.
        CallFrame download(backend->baseUrl() + "files/a.bin",
                           {.minStatus = 200, .maxStatus = 200, .prefix = QString(), .authorization = false, .followRedirects = true});
        auto raw = await(CallFrame::transfer(download, Request::get(QString(), {}, false)));
        QVERIFY(raw);
        // The frame accepts nothing but 200, so the 302 on the way must not have been judged as
        // the result.
        QCOMPARE(raw->status, 200);
        QCOMPARE(raw->body, QByteArray("payload"));
    }

    // A large body may stay in the pieces it arrived in, for a worker to join: either form reads
    // back every byte in order, and only a body above the off-thread size is left in pieces.
    void bodiesReadWholeFromTheirPieces_data() {
        // The limit is set to 1,024 bytes in the test. The 500-byte body therefore comes whole
        // even though pieces were asked for, and the large one stays in pieces only on request.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("pieces");
        QTest::addColumn<bool>("leftInPieces");
        QTest::newRow("large, whole") << 3'000'000 << false << false;
        QTest::newRow("large, in pieces") << 3'000'000 << true << true;
        QTest::newRow("small, in pieces") << 500 << true << false;
    }
    void bodiesReadWholeFromTheirPieces() {
        QFETCH(int, size);
        QFETCH(bool, pieces);
        QFETCH(bool, leftInPieces);
        qb::setReplyOffThreadBytes(1024);
        // A failed check returns from the slot at once, so the limit is put back by a guard and
        // not by a last line.
        const auto restore = qScopeGuard([] { qb::setReplyOffThreadBytes(-1); });
        ScriptedReply file;
        file.body.resize(size);
        // The letters shift by one more place every 4,096 bytes, so that blocks joined in the
        // wrong order are noticed. At position 4096 the sum is 28672 + 1 = 28673, which leaves 21
        // and gives 'v'; without the shift it would be 'u'.
        for (int i = 0; i < size; ++i) file.body[i] = char('a' + (i * 7 + i / 4096) % 26);
        file.contentType = "application/octet-stream";
        backend->on("GET", "/api/v1/blob", file);
        const auto form = pieces ? CallFrame::BodyForm::Pieces : CallFrame::BodyForm::Whole;
        const auto raw = await(CallFrame::transfer(CallFrame(backend->baseUrl()), Request::get("blob"), form));
        QVERIFY(raw);
        // The size is the same in both forms, so a caller need not know which one it was given.
        QCOMPARE(raw->bodySize(), qsizetype(size));
        // Exactly one of the two holds the data: a body left in pieces has an empty body field,
        // and a whole one has no pieces.
        QCOMPARE(raw->body.isEmpty(), leftInPieces);
        QCOMPARE(!raw->pieces.isEmpty(), leftInPieces);
        QVERIFY(raw->wholeBody() == file.body);
    }

    // A second backend, started with encryption on, has a good reply ready on the path. An empty
    // result therefore speaks for the connection having been refused, not for a reply that could
    // not be read.
    void untrustedCertificateGivesNothing() {
        FakeBackend tls;
        QVERIFY(tls.start(true));
        tls.onJson("GET", "/api/v1/x", {{"status", true}});
        CallFrame secure(tls.baseUrl());
        QVERIFY(!await(secure.call<GlobalResponse>(Request::get("x"))));
    }

    // A reply whose transfer breaks after its status came is no reply, for every caller; an error
    // status whose body came whole keeps its body.
    void transferOfACutBody_data() {
        // Rows that give nothing have 0 as their status, which is not compared, because the test
        // ends before reading a reply that does not exist.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("given");
        QTest::addColumn<int>("status");
        // The cut rows send these 10,000 bytes and then end, while the header promised 100,000 or
        // the closing chunk is still due. The whole rows send the same bytes with a matching
        // length or a proper last chunk.
        const QByteArray part(10000, 'x');
        QTest::newRow("200, 10,000 of 100,000 bytes")
            << RawHttpServer::response(200, {"Content-Length: 100000"}, part) << false << 0;
        QTest::newRow("200, chunked without its last chunk")
            << RawHttpServer::response(200, {"Transfer-Encoding: chunked"}, RawHttpServer::chunked({part}, false))
            << false << 0;
        QTest::newRow("404, cut short")
            << RawHttpServer::response(404, {"Content-Length: 100000"}, part) << false << 0;
        QTest::newRow("200, whole") << RawHttpServer::response(200, {"Content-Length: 10000"}, part) << true << 200;
        QTest::newRow("200, chunked whole")
            << RawHttpServer::response(200, {"Transfer-Encoding: chunked"}, RawHttpServer::chunked({part}, true))
            << true << 200;
        // A complete 500 is given to the caller here, although call gives nothing for that status:
        // transfer hands back the raw reply and leaves judging the status to others.
        QTest::newRow("500, whole") << RawHttpServer::response(500, {"Content-Length: 10000"}, part) << true << 500;
    }
    void transferOfACutBody() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, given);
        QFETCH(int, status);
        RawHttpServer raw;
        QVERIFY(raw.start());
        // The server sends these bytes as they are, headers included, which is how a length that
        // does not match its body can be produced.
        raw.reply = reply;
        CallFrame alerting(raw.baseUrl(), {.alertOnException = true});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const auto r = await(CallFrame::transfer(alerting, Request::get("file")));
        QCOMPARE(bool(r), given);
        // A broken transfer is a failure before a reply: the alerting services say so.
        QCOMPARE(alerts.count(), given ? 0 : 1);
        if (!given) return;
        QCOMPARE(r->status, status);
        QCOMPARE(r->body, QByteArray(10000, 'x'));
    }

    void timeoutGivesNothingSilently() {
        // The reply comes after 2,000 ms and the frame waits 200 ms, so the time-out ends the call
        // long before an answer.
        backend->on("GET", "/api/v1/slow", ScriptedReply::json({{"status", true}}, 200, 2000));
        CallFrame quick(backend->baseUrl(), {.alertOnException = true, .timeoutMs = 200});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!await(quick.call<GlobalResponse>(Request::get("slow"))));
        // The frame is flagged to alert, and a refused connection would do so; a time-out is the
        // exception that stays quiet.
        QCOMPARE(alerts.count(), 0);
    }

    // The client with the inactivity time-out labels its JSON bodies with the charset and reads
    // only replies labelled JSON; the default client reads any label.
    void jsonClientPolicy_data() {
        // Parameters after the type do not matter: "application/json; charset=utf-8" is still
        // JSON. The body is the same readable record in all four rows, so the label alone decides.
        QTest::addColumn<QByteArray>("replyType");
        QTest::addColumn<bool>("readByJsonClient");
        QTest::newRow("json") << QByteArray("application/json") << true;
        QTest::newRow("json with charset") << QByteArray("application/json; charset=utf-8") << true;
        QTest::newRow("html") << QByteArray("text/html") << false;
        QTest::newRow("plain text") << QByteArray("text/plain") << false;
    }
    void jsonClientPolicy() {
        QFETCH(QByteArray, replyType);
        QFETCH(bool, readByJsonClient);
        ScriptedReply reply = ScriptedReply::json({{"status", true}});
        reply.contentType = replyType;
        backend->on("POST", "/api/v1/x", reply);
        const CallFrame json(backend->baseUrl(), qb::CallPolicy::jsonClient(qb::kInactivityTimeoutMs));
        // Pins the inactivity time-out at five seconds, so a change to the constant shows up here.
        QCOMPARE(json.policy.timeoutMs, 5000);
        QCOMPARE(bool(await(json.call<GlobalResponse>(Request::postJson("x", Json{{"a", 1}})))), readByJsonClient);
        // Checked in each row, also where the reply was turned down: the label on the request does
        // not depend on the reply.
        QCOMPARE(backend->last().header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        // The same reply through the default frame is read whatever its label, and the request
        // goes out without a charset.
        QVERIFY(await(frame.call<GlobalResponse>(Request::postJson("x", Json{{"a", 1}}))));
        QCOMPARE(backend->last().header("Content-Type"), QByteArray("application/json"));
    }

    void alsoAcceptedStatus() {
        CallFrame refusals(backend->baseUrl());
        // Adds one status outside the normal range, which ends at 404, without widening the range
        // itself.
        refusals.policy.alsoAccepted = 422;
        // 423 is the neighbour that must still be refused; had the upper limit been moved instead,
        // it might have slipped through.
        for (int status : {422, 423}) {
            backend->onJson("GET", "/api/v1/x", {{"status", false}, {"message", "The name has already been taken."}}, status);
            QCOMPARE(bool(await(refusals.call<GlobalResponse>(Request::get("x")))), status == 422);
            // The default frame refuses both, so the exception belongs to the one frame it was set
            // on.
            QVERIFY(!await(frame.call<GlobalResponse>(Request::get("x"))));
        }
    }

    // Above the threshold the body is parsed on a worker; the caller still resumes on the
    // window's thread, with the same result and the same failure rule.
    void largeRepliesAreParsedOffTheWindowThread_data() {
        // The limit is 1,024 bytes and the padding makes up most of the body: 10 characters stay
        // below it and 4,000 go above it.
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("offThread");
        QTest::newRow("small") << 10 << true << false;
        QTest::newRow("large") << 4000 << true << true;
        QTest::newRow("large, wrong kind") << 4000 << false << true;
    }
    void largeRepliesAreParsedOffTheWindowThread() {
        QFETCH(int, padding);
        QFETCH(bool, readable);
        QFETCH(bool, offThread);
        qb::setReplyOffThreadBytes(1024);
        // Written on the worker and read on the window's thread, hence atomic.
        std::atomic<QThread*> parsedOn = nullptr;
        qb::setReplyParseHookForTests([&parsedOn] { parsedOn = QThread::currentThread(); });
        Json body{{"status", readable ? Json(true) : Json("true")}, {"message", std::string(padding, 'm')}};
        backend->onJson("GET", "/api/v1/big", body);
        CallFrame flagged(backend->baseUrl(), {.alertOnException = true});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QThread* resumedOn = nullptr;
        // The lambda's captures live in the lambda object, not in the coroutine. That object is a
        // temporary which lasts to the end of this statement, so the task has to be awaited right
        // here and not be stored for later.
        const auto record = await([&]() -> QCoro::Task<std::optional<GlobalResponse>> {
            auto r = co_await flagged.call<GlobalResponse>(Request::get("big"));
            resumedOn = QThread::currentThread();
            co_return r;
        }());
        // Both settings are put back before the checks, because a failed check returns at once and
        // would leave behind a hook that refers to a local variable of this slot.
        qb::setReplyParseHookForTests({});
        qb::setReplyOffThreadBytes(-1);
        QCOMPARE(parsedOn.load() != qApp->thread(), offThread);
        // Whatever thread did the parsing, the code after co_await must run on the window's
        // thread, where callers touch widgets.
        QCOMPARE(resumedOn, qApp->thread());
        QCOMPARE(bool(record), readable);
        // The length shows that the message came through the worker uncut. The unreadable row has
        // no record to look into.
        if (record) QCOMPARE(record->message->size(), padding);
        // A body of the wrong kind counts as a failure for a flagged frame, and it raises its
        // alert just as it would without the worker.
        QCOMPARE(alerts.count(), readable ? 0 : 1);
    }

    // The record is read where the body was parsed, so a large list never stalls the window; a
    // body that is no such record fails the call by the same rule.
    void largeRepliesAreReadOffTheWindowThread_data() {
        // "reads" is the answer the reading function gives. In the last row the body is sound
        // JSON, and only the reader's refusal makes the call fail.
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("offThread");
        QTest::newRow("small") << 10 << true << false;
        QTest::newRow("large") << 4000 << true << true;
        QTest::newRow("large, not the record") << 4000 << false << true;
    }
    void largeRepliesAreReadOffTheWindowThread() {
        QFETCH(int, padding);
        QFETCH(bool, reads);
        QFETCH(bool, offThread);
        qb::setReplyOffThreadBytes(1024);
        const auto restore = qScopeGuard([] { qb::setReplyOffThreadBytes(-1); });
        backend->onJson("GET", "/api/v1/big", {{"status", true}, {"message", std::string(padding, 'm')}});
        CallFrame flagged(backend->baseUrl(), {.alertOnException = true});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        std::atomic<QThread*> readOn = nullptr;
        // The reader is run where the body was parsed, so it must not touch widgets. It gets the
        // parsed value by reference, and its false becomes the result of the call.
        const bool read = await(CallFrame::sendRead(flagged, Request::get("big"), [&](Json& json) {
            readOn = QThread::currentThread();
            return reads && json.contains("message");
        }));
        QCOMPARE(readOn.load() != qApp->thread(), offThread);
        QCOMPARE(read, reads);
        // A refused record is treated like a body that cannot be parsed: one alert on a flagged
        // frame.
        QCOMPARE(alerts.count(), reads ? 0 : 1);
    }

    // A small reply that ends while a large one is still being parsed waits for it: callers go
    // on in the order their transfers ended.
    void repliesAreHandedBackInTheOrderTheyEnded() {
        // With this limit the 4,000-character reply goes to the worker while the short one is
        // parsed on the window's thread, which would let the short one overtake.
        qb::setReplyOffThreadBytes(1024);
        backend->onJson("GET", "/api/v1/big", {{"status", true}, {"message", std::string(4000, 'b')}});
        backend->onJson("GET", "/api/v1/small", {{"status", true}, {"message", "s"}});
        // Starts with no permits, so the first acquire blocks until somebody releases.
        QSemaphore gate;
        // Atomic because the worker and the window's thread both run the hook. The first of them
        // gets 0 from the increment and waits; later ones get 1 or more and pass.
        std::atomic_int parses = 0;
        qb::setReplyParseHookForTests([&] {
            // The first parse (the large body, on the worker) waits for the gate.
            if (parses++ == 0) gate.acquire();
        });
        // A failed check must not leave the worker waiting.
        const auto opened = qScopeGuard([&gate] {
            // The release comes first, so a worker still waiting can leave the hook before it is
            // removed. After a passing run this is a second release that nobody waits for. The
            // guard is declared after the gate and the counter, so it runs while both still exist.
            gate.release();
            qb::setReplyParseHookForTests({});
            qb::setReplyOffThreadBytes(-1);
        });
        QStringList resumed;
        // Kept as a named object because the coroutines reach the captured list through it and
        // must not outlive it. The path is taken by value, so each coroutine has its own copy.
        auto caller = [&](QString path) -> QCoro::Task<> {
            const auto r = co_await CallFrame::send(frame, Request::get(path));
            if (r) resumed << path;
        };
        auto big = caller("big");
        // Waits until the large body is being parsed and is stuck at the gate. Sent earlier, the
        // small request might finish first, and the order would prove nothing.
        QTRY_COMPARE(parses.load(), 1);
        auto small = caller("small");
        QTRY_COMPARE(parses.load(), 2);  // parsed already, on this thread
        // Gives the small reply a chance to be handed over too early. It has been parsed by now,
        // so an empty list means it is really waiting for the large one.
        QCoreApplication::processEvents();
        QVERIFY(resumed.isEmpty());
        // With the worker free again, both callers go on, the large one first although its parse
        // ended last.
        gate.release();
        QTRY_COMPARE(resumed, (QStringList{"big", "small"}));
        // Nothing left queued: the next small reply is handed back at once.
        auto after = caller("small");
        // Only the number is checked: a third entry shows that the queue let the new reply through
        // after the earlier two.
        QTRY_COMPARE(resumed.size(), 3);
    }
};

QB_TEST(CallFrameTest)
#include "call_frame_test.moc"
