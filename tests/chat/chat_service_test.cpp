/*
 * Runs each call of ChatService against an in-process HTTP back end and checks both sides: the
 * request that arrived and what the caller gets back. One table of operations, keyed by name,
 * feeds the request checks and the reply checks, so an operation added there also needs a row in
 * operations_data to have its request checked. The test class starts a new back end with sample
 * replies before every test row and deletes it afterwards, while the upload file is written once
 * and shared. A snackbar is observed as a signal of the Alerts singleton, so a spy has to exist
 * before the call it is meant to count.
 */
#include "datalayers/models/chat/chat_view_groups_response_model.h"
#include "datalayers/models/chat/chat_view_response_model.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/chat_service.h"
#include "await_task.h"
#include "chat_samples.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using qb::Json;

namespace {

// One call of the service, reduced to "yielded a record".
using Call = std::function<bool(const ChatService&, const QString& file)>;

// True means that a record came back, not that the server agreed: a reply with status false still
// counts. The record itself is dropped here, so tests that look inside it call awaitTask directly.
template <class T>
bool got(QCoro::Task<std::optional<T>> task) {
    // Task is taken by value and moved on, because the coroutine's result is consumed once. The
    // explicit bool() is needed since std::optional does not convert to bool implicitly in a
    // return statement.
    return bool(awaitTask(std::move(task)));
}

// The name doubles as the lookup key for the data tables, so it has to match the strings in the
// rows letter by letter.
struct Op {
    const char* name;
    bool silent;  // shows no snackbar of its own (the file calls, and the add of participants)
    Call call;
};

// Every operation, in a private room "R" without a project and a group room "R" of project "88".
const QList<Op>& operations() {
    // Built on the first call and kept for the whole run, so references handed out by op() stay
    // valid. The generic lambdas receive a const ChatService, which means every operation listed
    // here must be callable on a const service. The room "R" is the one that init() installs
    // samples for.
    static const QList<Op> ops = {
        {"fetchListChatPrivate", false, [](auto& s, auto&) { return got(s.fetchListChatPrivate()); }},
        {"fetchListChatGroups", false, [](auto& s, auto&) { return got(s.fetchListChatGroups()); }},
        {"fetchShowChatPrivate", false, [](auto& s, auto&) { return got(s.fetchShowChatPrivate("R", 3)); }},
        {"fetchShowChatGroups", false, [](auto& s, auto&) { return got(s.fetchShowChatGroups("R", 1)); }},
        {"fetchReadChatPrivate", false, [](auto& s, auto&) { return got(s.fetchReadChatPrivate("R")); }},
        {"fetchReadChatGroups", false, [](auto& s, auto&) { return got(s.fetchReadChatGroups("R")); }},
        {"fetchSentChatPrivate", false, [](auto& s, auto&) { return got(s.fetchSentChatPrivate("", "R", "Halo")); }},
        {"fetchSentChatGroups", false, [](auto& s, auto&) { return got(s.fetchSentChatGroups("88", "R", "Halo")); }},
        {"fetchSentReplyChatPrivate", false,
         [](auto& s, auto&) { return got(s.fetchSentReplyChatPrivate("501", "", "R", "Siap")); }},
        {"fetchSentReplyChatGroups", false,
         [](auto& s, auto&) { return got(s.fetchSentReplyChatGroups("501", "88", "R", "Siap")); }},
        {"fetchAddFileMessagePrivate", true,
         [](auto& s, auto& f) { return got(s.fetchAddFileMessagePrivate("", "R", "Denah", f)); }},
        {"fetchAddFileMessageGroups", true,
         [](auto& s, auto& f) { return got(s.fetchAddFileMessageGroups("88", "R", "Denah", f)); }},
        {"fetchReplyFileMessagePrivate", true,
         [](auto& s, auto& f) { return got(s.fetchReplyFileMessagePrivate("501", "", "R", "", f)); }},
        {"fetchReplyFileMessageGroups", true,
         [](auto& s, auto& f) { return got(s.fetchReplyFileMessageGroups("501", "88", "R", "Ini", f)); }},
        {"fetchAddChatPrivate", false, [](auto& s, auto&) { return got(s.fetchAddChatPrivate("3")); }},
        {"fetchAddMemberGroups", true,
         [](auto& s, auto&) { return got(s.fetchAddMemberGroups("88", {"12", "7", "30"})); }},
    };
    // Returned by reference: a copy would leave op() pointing into a temporary list.
    return ops;
}

QStringList fieldsOf(const RecordedRequest& r) {
    QStringList out;
    // Parts are looked at first, then JSON, then the form; exactly one branch fills the list.
    if (!r.parts.isEmpty()) {
        for (const auto& p : r.parts)
            out << (p.fileName.isEmpty() ? p.name + "=" + QString::fromUtf8(p.body) : p.name + "@" + p.fileName);
    } else if (!r.json.is_null()) {
        // A JSON body is a single entry, its compact dump, so key order and number-versus-string
        // differences count. The add-member row expects "project_id" before "contact_id" and the
        // ids as strings.
        out << QString::fromStdString(r.json.dump());
    } else {
        // Fields keep their recorded order, so a service that sends the right fields in another
        // order fails the comparison.
        for (const auto& [k, v] : r.form) out << k + "=" + v;
    }
    // Multipart bytes are left out on purpose of the comparison, which is why operations()
    // compares the last part separately.
    return out;
}

// Holds a byte above 0x7F and a carriage return, so an upload that passes through text decoding or
// newline conversion no longer compares equal. It holds no zero byte, which would cut the array
// short when it is built from the literal.
const QByteArray kFileBytes = "\x89PNG\r\n\x1a\nplan of the roof";

}  // namespace

// The fixture's backend pointer belongs to the current test row only; statusAndSnackbars even
// swaps it midway. A service must therefore be built from baseUrl() inside the test, never kept
// between rows.
class ChatServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Removes its folder and whatever the tests wrote there when the test object is destroyed.
    QTemporaryDir dir;
    QString file;

    // The leading :: is required, because the slot named operations() hides the free function
    // inside this class.
    const Op& op(const QString& name) const {
        for (const auto& o : ::operations())
            if (name == o.name) return o;
        // A misspelt name ends the run at once, so no return is needed after it and no row can
        // pass by calling nothing.
        qFatal("no such operation");
    }

private slots:
    // Runs once before all tests, so the tests may read this file but must not change it.
    void initTestCase() {
        QVERIFY(dir.isValid());
        file = dir.filePath("plan.png");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The data reaches the disk when f is closed by its destructor at the end of this method,
        // before any test opens the path.
        f.write(kFileBytes);
    }
    // Qt Test calls this before each data row, not just each test method, so requests counted in
    // one row never leak into the next.
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        chat_samples::install(*backend, "R");
        // The token saved here is what operations() expects back as "Bearer tok-chat".
        CacheManager().saveToken("tok-chat", "sales@demo.quorbit.test");
    }
    void cleanup() {
        // The parent would only delete the back end together with the test object, so without this
        // line one server per row would pile up.
        delete backend;
        CacheManager().saveRefreshToken(std::nullopt);
    }

    // The url column has neither host nor leading slash, and the fields column uses the notation
    // of fieldsOf. The row label is the operation name, so a failure names the call.
    void operations_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("kind");  // get, form, json, multipart
        QTest::addColumn<QStringList>("fields");
        const QString p = "api/v1/lead/chat/private", g = "api/v1/lead/chat/group";
        auto row = [](const char* op, const char* method, const QString& url, const char* kind, QStringList fields) {
            QTest::newRow(op) << QString(op) << QString(method) << url << QString(kind) << fields;
        };
        row("fetchListChatPrivate", "GET", p, "get", {});
        row("fetchListChatGroups", "GET", g, "get", {});
        row("fetchShowChatPrivate", "GET", p + "/R/show?page=3", "get", {});
        row("fetchShowChatGroups", "GET", g + "/R/show?page=1", "get", {});
        row("fetchReadChatPrivate", "GET", p + "/R/read", "get", {});
        row("fetchReadChatGroups", "GET", g + "/R/read", "get", {});
        // With no project, a private text message carries the word "null" as its project id, while
        // the group call passes its id through.
        row("fetchSentChatPrivate", "POST", p + "/send", "form", {"project_id=null", "room_id=R", "body=Halo"});
        row("fetchSentChatGroups", "POST", g + "/send", "form", {"project_id=88", "room_id=R", "body=Halo"});
        row("fetchSentReplyChatPrivate", "POST", p + "/reply", "form",
            {"message_id=501", "project_id=null", "room_id=R", "body=Siap"});
        row("fetchSentReplyChatGroups", "POST", g + "/reply", "form",
            {"message_id=501", "project_id=88", "room_id=R", "body=Siap"});
        // The file variant differs from the text variant: here an empty project id stays empty,
        // whereas the private file reply further down sends "null" again. The file part has to
        // come last, since the test reads it as the last part.
        row("fetchAddFileMessagePrivate", "POST", p + "/send", "multipart",
            {"project_id=", "room_id=R", "body=Denah", "file@plan.png"});
        row("fetchAddFileMessageGroups", "POST", g + "/send", "multipart",
            {"project_id=88", "room_id=R", "body=Denah", "file@plan.png"});
        row("fetchReplyFileMessagePrivate", "POST", p + "/reply", "multipart",
            {"message_id=501", "project_id=null", "room_id=R", "body=", "file@plan.png"});
        row("fetchReplyFileMessageGroups", "POST", g + "/reply", "multipart",
            {"message_id=501", "project_id=88", "room_id=R", "body=Ini", "file@plan.png"});
        // Creating a room sends an empty project_id field even though the call takes only a user
        // id.
        row("fetchAddChatPrivate", "POST", p + "/create", "form", {"user_id=3", "project_id="});
        row("fetchAddMemberGroups", "POST", g + "/add_member", "json",
            {"{\"project_id\":\"88\",\"contact_id\":[\"12\",\"7\",\"30\"]}"});
    }
    void operations() {
        QFETCH(QString, op);
        QFETCH(QString, method);
        QFETCH(QString, url);
        QFETCH(QString, kind);
        QFETCH(QStringList, fields);
        ChatService service(backend->baseUrl());
        // Created before the call, because a spy sees only signals emitted during its lifetime.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(this->op(op).call(service, file));
        QCOMPARE(alerts.count(), 0);
        // Exactly one request: a retry or an extra lookup would fail here even if the last request
        // were right.
        QCOMPARE(backend->requests().size(), 1);
        const auto r = backend->last();
        QCOMPARE(r.method, method);
        // The recorded path starts with a slash and the base URL ends with one, so mid(1) drops
        // the double. Path "/api/v1/lead/chat/private/R/show" with query "page=3" becomes
        // "api/v1/lead/chat/private/R/show?page=3" behind the base.
        QCOMPARE(backend->baseUrl() + r.path.mid(1) + (r.query.isEmpty() ? "" : "?" + r.query), backend->baseUrl() + url);
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-chat"));
        const QByteArray type = r.header("Content-Type");
        if (kind == "get") QVERIFY(type.isEmpty());
        if (kind == "form") QCOMPARE(type, QByteArray("application/x-www-form-urlencoded"));
        if (kind == "json") QCOMPARE(type, QByteArray("application/json"));
        // Only the prefix is compared, as the boundary is chosen per request.
        if (kind == "multipart") QVERIFY(type.startsWith("multipart/form-data; boundary="));
        // The Accept header is part of the contract in both directions: GET and form calls send
        // it, JSON and multipart calls must leave it out.
        const bool accepts = kind == "get" || kind == "form";
        QCOMPARE(r.header("Accept"), accepts ? QByteArray("application/json") : QByteArray());
        QCOMPARE(fieldsOf(r), fields);
        if (kind == "multipart") {
            // Name and position were settled by the field comparison above; this checks that the
            // bytes arrive unchanged and with the generic content type, not one derived from
            // ".png".
            const auto& part = r.parts.last();
            QCOMPARE(part.contentType, QString("application/octet-stream"));
            QCOMPARE(part.body, kFileBytes);
        }
    }

    // Pins how each call turns an empty project id into a field. Private text, private reply and
    // private file reply send "null"; the private file send and the group calls tested empty send
    // "".
    void projectIdRules_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("sent");
        QTest::newRow("private text, empty") << "fetchSentChatPrivate" << "" << "null";
        QTest::newRow("private text, set") << "fetchSentChatPrivate" << "41" << "41";
        QTest::newRow("private reply, empty") << "fetchSentReplyChatPrivate" << "" << "null";
        QTest::newRow("private reply file, empty") << "fetchReplyFileMessagePrivate" << "" << "null";
        QTest::newRow("private file, empty") << "fetchAddFileMessagePrivate" << "" << "";
        QTest::newRow("private file, set") << "fetchAddFileMessagePrivate" << "41" << "41";
        QTest::newRow("group text, empty") << "fetchSentChatGroups" << "" << "";
        QTest::newRow("group reply, set") << "fetchSentReplyChatGroups" << "88" << "88";
        QTest::newRow("group file, empty") << "fetchAddFileMessageGroups" << "" << "";
        QTest::newRow("group reply file, empty") << "fetchReplyFileMessageGroups" << "" << "";
        // The 41 never reaches the service, because fetchAddChatPrivate has no project parameter;
        // the field is expected empty all the same.
        QTest::newRow("new private room") << "fetchAddChatPrivate" << "41" << "";
    }
    void projectIdRules() {
        QFETCH(QString, op);
        QFETCH(QString, projectId);
        QFETCH(QString, sent);
        ChatService s(backend->baseUrl());
        const QString id = projectId;
        // Exactly one of these conditions holds per row. The shared table cannot be used here,
        // since its calls have fixed project ids.
        if (op == "fetchSentChatPrivate") QVERIFY(got(s.fetchSentChatPrivate(id, "R", "x")));
        if (op == "fetchSentReplyChatPrivate") QVERIFY(got(s.fetchSentReplyChatPrivate("1", id, "R", "x")));
        if (op == "fetchReplyFileMessagePrivate") QVERIFY(got(s.fetchReplyFileMessagePrivate("1", id, "R", "x", file)));
        if (op == "fetchAddFileMessagePrivate") QVERIFY(got(s.fetchAddFileMessagePrivate(id, "R", "x", file)));
        if (op == "fetchSentChatGroups") QVERIFY(got(s.fetchSentChatGroups(id, "R", "x")));
        if (op == "fetchSentReplyChatGroups") QVERIFY(got(s.fetchSentReplyChatGroups("1", id, "R", "x")));
        if (op == "fetchAddFileMessageGroups") QVERIFY(got(s.fetchAddFileMessageGroups(id, "R", "x", file)));
        if (op == "fetchReplyFileMessageGroups") QVERIFY(got(s.fetchReplyFileMessageGroups("1", id, "R", "x", file)));
        if (op == "fetchAddChatPrivate") QVERIFY(got(s.fetchAddChatPrivate("3")));
        const auto r = backend->last();
        // A form body answers through formValue; for a multipart body the loop below replaces that
        // value with the part's text, so one comparison serves both encodings.
        QString value = r.formValue("project_id");
        for (const auto& p : r.parts)
            if (p.name == "project_id") value = QString::fromUtf8(p.body);
        QCOMPARE(value, sent);
    }

    // Without contacts the request is still sent, with an empty array and not null or a missing
    // key.
    void addMemberWithoutContacts() {
        ChatService s(backend->baseUrl());
        QVERIFY(got(s.fetchAddMemberGroups("", {})));
        QCOMPARE(QString::fromStdString(backend->last().json.dump()), QString("{\"project_id\":\"\",\"contact_id\":[]}"));
    }

    void fileParts_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("slashes") << "/home/me/plan.png" << "plan.png";
        // The expected name is the text after the last backslash, even where the file system
        // treats a backslash as an ordinary character.
        QTest::newRow("backslashes") << "C:\\Users\\me\\plan.png" << "plan.png";
    }
    void fileParts() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // The part's name comes from the path as given; the bytes from the file the path names.
        QString local = file;
        // The "slashes" row uploads the shared file, whose real path already has slashes; its path
        // column only describes the case.
        QByteArray bytes = kFileBytes;
        if (path.contains('\\')) {
            local = dir.filePath(path);  // a file whose name holds the backslashes
            // Different bytes prove which file was read: a service that cut the path down first
            // and then opened "plan.png" would send the shared content and fail.
            bytes += " in " + path.toUtf8();  // not the bytes of the file named "plan.png"
            QFile f(local);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // f closes at the end of this block, so the content is on disk before the service
            // opens the file.
            f.write(bytes);
        }
        ChatService s(backend->baseUrl());
        QVERIFY(got(s.fetchAddFileMessageGroups("88", "R", "", local)));
        const auto r = backend->last();
        // Four parts in order: project_id, room_id, body, file. An empty caption still takes its
        // place as an empty body part.
        QCOMPARE(r.parts.size(), 4);
        QCOMPARE(r.parts[2].name, QString("body"));
        QCOMPARE(r.parts[2].body, QByteArray());
        QCOMPARE(r.parts[3].fileName, name);
        QCOMPARE(r.parts[3].body, bytes);
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
    }

    // "gone.pdf" is never created. The failure shows only as a missing record: the service stops
    // before the network and raises no snackbar, in both the send and the reply path.
    void unreadableFileSendsNothing() {
        ChatService s(backend->baseUrl());
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!got(s.fetchAddFileMessagePrivate("", "R", "x", dir.filePath("gone.pdf"))));
        QVERIFY(!got(s.fetchReplyFileMessageGroups("1", "88", "R", "x", dir.filePath("gone.pdf"))));
        QCOMPARE(backend->requests().size(), 0);
        QCOMPARE(alerts.count(), 0);
    }

    void roomIdInPath() {
        // Registered under the encoded path: "/" becomes %2F and "?" becomes %3F. Unencoded, the
        // id "a/b?1" would add a path segment and turn the rest into a query.
        backend->onJson("GET", "/api/v1/lead/chat/group/a%2Fb%3F1/read", {{"status", true}});
        ChatService s(backend->baseUrl());
        QVERIFY(got(s.fetchReadChatGroups("a/b?1")));
        QCOMPARE(backend->last().path, QString("/api/v1/lead/chat/group/a%2Fb%3F1/read"));

        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // Forgets the read above, so the count of zero below speaks for the empty ids alone.
        backend->clearRequests();
        // An empty id would leave a hole in the path, so each call with the room in its path gives
        // up before sending, without a snackbar.
        QVERIFY(!got(s.fetchShowChatPrivate("", 1)));
        QVERIFY(!got(s.fetchShowChatGroups("", 1)));
        QVERIFY(!got(s.fetchReadChatPrivate("")));
        QVERIFY(!got(s.fetchReadChatGroups("")));
        QCOMPARE(backend->requests().size(), 0);
        QCOMPARE(alerts.count(), 0);
    }

    // For every operation: what each kind of reply yields, and how many snackbars it shows.
    void statusAndSnackbars_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("yields");
        QTest::addColumn<int>("snackbars");
        // Sixteen operations times six replies make 96 rows, and a new table entry gets its six
        // rows by itself.
        for (const auto& o : ::operations()) {
            // For example, an HTML reply costs one snackbar in fetchReadChatPrivate and none in
            // fetchAddMemberGroups, which is marked silent.
            const int network = o.silent ? 0 : 1;
            auto row = [&](const char* reply, bool yields, int snackbars) {
                QTest::addRow("%s %s", o.name, reply) << QString(o.name) << QString(reply) << yields << snackbars;
            };
            // A 4xx reply with a JSON object is still an answer and yields a record. A 500 yields
            // nothing and stays quiet, even for operations that are not silent. A body that is not
            // a JSON object, or no connection at all, counts as a network error.
            row("404 refusal", true, 0);
            row("401 without status", true, 0);
            row("500", false, 0);
            row("html", false, network);
            row("array", false, network);
            row("refused", false, network);
        }
    }
    void statusAndSnackbars() {
        QFETCH(QString, op);
        QFETCH(QString, reply);
        QFETCH(bool, yields);
        QFETCH(int, snackbars);
        const bool isList = op.startsWith("fetchList"), isShow = op.startsWith("fetchShow");
        ScriptedReply scripted;
        if (reply == "404 refusal") scripted = ScriptedReply::json({{"status", false}, {"message", "Room not found"}}, 404);
        if (reply == "401 without status") scripted = ScriptedReply::json({{"message", "Unauthenticated."}}, 401);
        if (reply == "500") scripted = ScriptedReply::json({{"status", false}}, 500);
        if (reply == "html") scripted = {200, "<html><body>Bad gateway</body></html>", "text/html"};
        if (reply == "array") scripted = {200, "[]"};
        // A back end without the samples, so every path falls through to the scripted reply.
        delete backend;
        // Takes the place of the one from init(); cleanup() deletes whichever is current.
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // The reply is captured by value, so the handler does not depend on this function's local
        // variable.
        backend->setFallback([scripted](const RecordedRequest&) { return scripted; });
        // Port 1 on the local machine stands for a server that refuses the connection; the back
        // end runs on but is not contacted.
        const QString base = reply == "refused" ? QString("http://127.0.0.1:1/") : backend->baseUrl();

        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        ChatService s(base);
        const Op& o = this->op(op);
        bool out = false;
        std::optional<bool> status;
        std::optional<QString> message;
        // Read back `status` and `message` of whichever record the call yields.
        auto keep = [&](const auto& r) {
            // Generic, because list and room records are different types that share these two
            // fields.
            out = bool(r);
            if (r) {
                status = r->status;
                message = r->message;
            }
        };
        // Both arms of the conditional must have one task type, so the two list calls can share a
        // line; the show calls get a branch each. The remaining operations go through the table
        // and leave status and message unset.
        if (isList) keep(awaitTask(op.endsWith("Private") ? s.fetchListChatPrivate() : s.fetchListChatGroups()));
        else if (op == "fetchShowChatPrivate") keep(awaitTask(s.fetchShowChatPrivate("R", 1)));
        else if (op == "fetchShowChatGroups") keep(awaitTask(s.fetchShowChatGroups("R", 1)));
        else out = o.call(s, file);
        QCOMPARE(out, yields);
        QCOMPARE(alerts.count(), snackbars);
        // Guarded by the count, since alerts[0] does not exist when nothing was shown. Index 1 is
        // the signal's second argument, the text.
        if (snackbars) QCOMPARE(alerts[0][1].toString(), QString("An unknown network error has occurred"));
        if (out && (isList || isShow)) {
            if (reply == "404 refusal") QCOMPARE(status, std::optional<bool>(false));
            // A missing status stays empty and is not read as false, so callers can tell a refusal
            // from a reply that says nothing about it.
            if (reply == "401 without status") QVERIFY(!status);
        }
    }

    void writesYieldTheirRecord() {
        ChatService s(backend->baseUrl());
        auto refused = ScriptedReply::json({{"status", false}, {"message", "Room not found"}}, 404);
        // Registering the same method and path again takes the place of the sample reply, and the
        // later registration in turn replaces this one.
        backend->on("GET", "/api/v1/lead/chat/private/R/read", refused);
        auto r = awaitTask(s.fetchReadChatPrivate("R"));
        QVERIFY(r);
        QCOMPARE(r->status, std::optional<bool>(false));
        QCOMPARE(*r->message, QString("Room not found"));
        backend->on("GET", "/api/v1/lead/chat/private/R/read", ScriptedReply::json({{"message", "Unauthenticated."}}, 401));
        r = awaitTask(s.fetchReadChatPrivate("R"));
        // The pointer-like test of r comes first, because reading status from an empty optional is
        // undefined.
        QVERIFY(r && !r->status);
    }

    void sampleRepliesDecode() {
        ChatService s(backend->baseUrl());
        auto list = awaitTask(s.fetchListChatGroups());
        QVERIFY(list);
        QCOMPARE(*list->data[0].project->leadNo, QString("LD-2026-0088"));
        auto page = awaitTask(s.fetchShowChatPrivate("R", 1));
        QVERIFY(page);
        // A reference into page, so page must outlive rows.
        const auto& rows = page->data->messages->data;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(*rows[0].parent->id, QString("501"));
        auto group = awaitTask(s.fetchShowChatGroups("R", 1));
        QVERIFY(group);
        QCOMPARE(group->data->members.size(), 1);
        // The send path tells a form from a multipart body.
        QCOMPARE(*awaitTask(s.fetchSentChatGroups("88", "R", "x"))->message, QString("Message sent"));
        // Text and file go to the same URL, so the differing replies depend on the content type
        // alone.
        QCOMPARE(*awaitTask(s.fetchAddFileMessageGroups("88", "R", "x", file))->message, QString("File sent"));
    }
};

// The generated moc code needs the complete class, so its include has to stay below the class
// definition.
QB_TEST(ChatServiceTest)
#include "chat_service_test.moc"
