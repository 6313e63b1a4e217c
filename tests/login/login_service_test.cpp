/*
 * Checks the login service in both directions: the exact request each operation sends, and what it
 * makes of the reply. Each test scripts an answer on the fixture's backend, runs one service call
 * to its end with awaitTask, then reads back the recorded request, the decoded result or the
 * snackbars raised. The answer must be scripted before the call starts. An empty result means the
 * reply could not be used, whatever the status code was. The data-driven slots take their rows
 * from the slot of the same name ending in _data.
 */
#include "await_task.h"
#include "datalayers/service/remote/login_service.h"
#include "login_fixture.h"
#include "test_registry.h"

class LoginServiceTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    // Built anew at each use, because the base URL belongs to the backend of the running test.
    // f.backend is read here, so init must have run first.
    LoginService service() const { return LoginService(f.backend->baseUrl()); }

private slots:
    // QtTest runs init and cleanup around each data row, not once per slot, so every row goes
    // through its own setUp and tearDown.
    void init() { f.setUp(this); }
    void cleanup() { f.tearDown(); }

    // Every operation: method, path, form fields in order, and the Authorization header.
    void requests_data() {
        // op picks the case in the switch of requests(), so the two lists must stay in step. A row
        // whose number has no case leaves got false and fails at QVERIFY(got).
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qb::Pairs>("form");
        // An empty value means that no Authorization header is expected.
        QTest::addColumn<QByteArray>("authorization");
        const qb::Pairs none;
        // The plus, ampersand and space all have a meaning of their own in form encoding. Sent
        // raw, "p&ss word" would break into two fields and "a+b" would read as "a b".
        QTest::newRow("login") << 0 << "POST" << "/api/v1/auth/login"
                               << qb::Pairs{{"email", "a+b@x.id"}, {"password", "p&ss word"}} << QByteArray();
        // The call passes just the token, so the page name comes from the service. page_id has to
        // be sent even though it is empty; dropping it would change the list of pairs.
        QTest::newRow("activity") << 1 << "POST" << "/api/v1/user/activity/store"
                                  << qb::Pairs{{"page", "Login"}, {"page_id", ""}} << QByteArray("Bearer given-token");
        // This row saves no token, and the header is still expected, with the word null in it.
        // storedTokenIsSent covers the same call after a token was saved.
        QTest::newRow("refresh") << 2 << "POST" << "/api/v1/auth/refresh" << none << QByteArray("Bearer null");
        QTest::newRow("version") << 3 << "GET" << "/api/updater/adminveltaro" << none << QByteArray("Bearer null");
        // The code is text: as a number 0042 would go out as 42.
        QTest::newRow("otp") << 4 << "POST" << "/api/v1/public/email/otp" << qb::Pairs{{"email", "a@x.id"}, {"otp", "0042"}}
                             << QByteArray();
        // The slash and the question mark of "AB/C?d" must be escaped. Otherwise the slash would
        // add a path segment and everything after the question mark would land in the query, which
        // requests() expects to be empty.
        QTest::newRow("referral") << 5 << "GET" << "/api/v1/public/referral/AB%2FC%3Fd" << none << QByteArray();
        QTest::newRow("referral empty") << 6 << "GET" << "/api/v1/public/referral/" << none << QByteArray();
        QTest::newRow("register") << 7 << "POST" << "/api/v1/auth/register"
                                  << qb::Pairs{{"referral", "R1"}, {"email", "a@x.id"}, {"password", "secret1"},
                                               {"password_confirmation", "secret1"}}
                                  << QByteArray();
        QTest::newRow("reset request") << 8 << "POST" << "/api/v1/auth/reset/request"
                                       << qb::Pairs{{"email", "a@x.id"}, {"otp", "01234"}} << QByteArray();
        QTest::newRow("reset process") << 9 << "POST" << "/api/v1/auth/reset/process"
                                       << qb::Pairs{{"otp", "01234"}, {"email", "a@x.id"}, {"password", "newpass"},
                                                    {"password_confirmation", "newpass"}}
                                       << QByteArray();
    }
    void requests() {
        QFETCH(int, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(qb::Pairs, form);
        QFETCH(QByteArray, authorization);
        f.backend->onJson(method, path, {{"status", true}, {"message", "ok"}});
        const LoginService s = service();
        // The operations return different response types, so each result is cut down to a bool. It
        // tells that a reply was decoded, not that its status was true.
        bool got = false;
        switch (op) {
        case 0: got = bool(awaitTask(s.fetchLogin("a+b@x.id", "p&ss word"))); break;
        case 1: got = bool(awaitTask(s.fetchUserActivity("given-token"))); break;
        case 2: got = bool(awaitTask(s.fetchRefreshToken())); break;
        case 3: got = bool(awaitTask(s.fetchVersionApp())); break;
        case 4: got = bool(awaitTask(s.sentCodeOTP("a@x.id", "0042"))); break;
        case 5: got = bool(awaitTask(s.fetchCheckReferral("AB/C?d"))); break;
        case 6: got = bool(awaitTask(s.fetchCheckReferral(""))); break;
        case 7: got = bool(awaitTask(s.fetchRegister("R1", "a@x.id", "secret1", "secret1"))); break;
        case 8: got = bool(awaitTask(s.sentCodeOTPForgetPassword("a@x.id", "01234"))); break;
        case 9: got = bool(awaitTask(s.fetchForgetPassword("01234", "a@x.id", "newpass", "newpass"))); break;
        }
        QVERIFY(got);
        const RecordedRequest r = f.backend->last();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(r.query, QString());
        QCOMPARE(r.form, form);
        QCOMPARE(r.header("Authorization"), authorization);
        // Compared by its beginning, so a charset after the type is allowed. A GET has no body and
        // must not name a content type.
        if (method == "POST") QVERIFY(r.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        else QCOMPARE(r.header("Content-Type"), QByteArray());
    }

    void storedTokenIsSent() {
        // Saved through one temporary CacheManager and read by the service through its own, so the
        // token has to live in storage that the instances share.
        CacheManager().saveToken("stored-1", "a@x.id");
        f.backend->onJson("POST", "/api/v1/auth/refresh", {{"status", true}});
        awaitTask(service().fetchRefreshToken());
        QCOMPARE(f.backend->last().header("Authorization"), QByteArray("Bearer stored-1"));
    }

    // What comes back, and which failures show the network snackbar.
    void replies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<int>("snackbars");
        // A 401 is still decoded when its body is readable JSON, and it raises no network
        // snackbar; the caller gets the message.
        QTest::newRow("401 message only") << 401 << QByteArray(R"({"message":"Unauthorized"})") << true << 0;
        QTest::newRow("404 html") << 404 << QByteArray("<html>not here</html>") << false << 1;
        // Unlike the unreadable 404 above, a 500 gives no result and also no snackbar, although
        // its body is valid JSON.
        QTest::newRow("500") << 500 << QByteArray(R"({"status":false})") << false << 0;
        // One field of the wrong kind makes the whole reply unusable: 3600.5 and the text "3600"
        // are both refused where a whole number is expected. An absent data object is fine, a list
        // in its place is not.
        QTest::newRow("expires fraction") << 200 << QByteArray(R"({"status":true,"data":{"expires_in":3600.5}})") << false << 1;
        QTest::newRow("expires text") << 200 << QByteArray(R"({"status":true,"data":{"expires_in":"3600"}})") << false << 1;
        QTest::newRow("data list") << 200 << QByteArray(R"({"status":true,"data":[]})") << false << 1;
        QTest::newRow("no data") << 200 << QByteArray(R"({"status":true})") << true << 0;
    }
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, decoded);
        QFETCH(int, snackbars);
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        f.backend->on("POST", "/api/v1/auth/login", reply);
        const auto r = awaitTask(service().fetchLogin("a", "b"));
        QCOMPARE(bool(r), decoded);
        // Tests that the optional is empty, since the 401 body has no status field; a decoded
        // false would fail here. r can be dereferenced because the comparison above already
        // stopped the test if nothing was decoded.
        if (status == 401) QVERIFY(!r->status);
        QCOMPARE(f.alerts->count(), snackbars);
        if (snackbars) QCOMPARE(f.messages().first(), qb::kUnknownNetworkError);
    }

    void unreachableServerShowsTheNetworkError() {
        // Nothing is expected to listen on port 1 of the local machine, so the connection itself
        // fails and no HTTP status exists.
        const auto r = awaitTask(LoginService("http://127.0.0.1:1/").fetchLogin("a", "b"));
        QVERIFY(!r);
        QCOMPARE(f.messages(), QStringList{qb::kUnknownNetworkError});
    }

    void registerIdAsNumberFails() {
        // The id must be text: the number 5 loses the whole reply, while "5" decodes. blocked is
        // the other way round and is sent as a number.
        f.backend->onJson("POST", "/api/v1/auth/register", {{"status", true}, {"data", {{"id", 5}}}});
        QVERIFY(!awaitTask(service().fetchRegister("r", "e", "p", "p")));
        f.backend->onJson("POST", "/api/v1/auth/register",
                          {{"status", true}, {"data", {{"id", "5"}, {"blocked", 0}, {"email", "e"}}}});
        const auto ok = awaitTask(service().fetchRegister("r", "e", "p", "p"));
        QVERIFY(ok && ok->data);
        QCOMPARE(*ok->data->id, QString("5"));
        QCOMPARE(*ok->data->blocked, 0);
    }

    void versionUrlKeepsAnyKind_data() {
        QTest::addColumn<QByteArray>("url");
        // Each row is raw JSON that gets spliced into the body, hence the quotes inside the text
        // row. With 12 the data object ends in "url":12.
        QTest::newRow("text") << QByteArray("\"download/y.bat\"");
        QTest::newRow("number") << QByteArray("12");
        QTest::newRow("object") << QByteArray(R"({"win":"a"})");
        QTest::newRow("null") << QByteArray("null");
    }
    void versionUrlKeepsAnyKind() {
        QFETCH(QByteArray, url);
        ScriptedReply reply;
        reply.body = R"({"status":true,"data":{"versions":"1.2.3","url":)" + url + "}}";
        f.backend->on("GET", "/api/updater/adminveltaro", reply);
        const auto r = awaitTask(service().fetchVersionApp());
        QVERIFY(r && r->data);
        // dump() writes compact JSON, so spaces are taken out of the row's text before the two are
        // compared.
        QCOMPARE(QByteArray::fromStdString(r->data->url.dump()), url.replace(" ", ""));
        QCOMPARE(*r->data->versions, QString("1.2.3"));
    }

    void recordsWriteBack() {
        login::LoginResponse login;
        login.status = true;
        // The records differ in how they write an unset data: the login record leaves the key out,
        // the version record writes null. The texts are compared whole, so the order of the keys
        // counts too.
        QCOMPARE(QString::fromStdString(login.toJson().dump()), QString(R"({"status":true,"message":null})"));
        login::VersionAppResponse version;
        QCOMPARE(QString::fromStdString(version.toJson().dump()), QString(R"({"status":null,"message":null,"data":null})"));
        login::RegisterResponseModel reg;
        reg.data = login::RegisterResponseModel::Data{};
        // An unset field inside data keeps its key when written.
        QVERIFY(reg.toJson()["data"].contains("blocked"));
    }
};

#include "login_service_test.moc"
QB_TEST(LoginServiceTest)
