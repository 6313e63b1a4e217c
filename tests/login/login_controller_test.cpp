/*
 * Signs in, enters guest mode, restores sessions and logs out against a scripted server, mostly
 * through the controller of an opened "/login" page. A test scripts the answers, takes a
 * controller from `openLogin()` or `settledLogin()`, and then waits on the navigator's stack or
 * the busy flag. `openLogin()` returns while the start check is still to come; `settledLogin()`
 * waits until the refused refresh has replaced the page and returns the controller that stays.
 * Outcomes are read from the cache, the snackbar messages and the recorded requests. Tests that
 * break the store file must lift the fault before they reopen the stores.
 */
#include "patience.h"
#include "login_fixture.h"
#include "datalayers/service/local/authentication_manager.h"
#include "platform/key_value_store.h"
#include "platform/secret_store.h"
#include "platform/settings.h"
#include "platform/store_file.h"
#include "presentation/home/controllers/home_controller.h"
#include "test_registry.h"

#include <QTimer>

// Sign-in, guest mode and the session restore, driven through the controller of a real "/login".
class LoginControllerTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    qb::Navigator& nav = qb::Navigator::instance();

    // Returns as soon as the press is handled; the answer comes through the event loop, so callers
    // wait for a page change or for the busy flag to clear.
    void signIn(LoginController* c, const QString& email, const QString& password) {
        c->emailInput->setText(email);
        c->passwordInput->setText(password);
        c->signInPressed();
    }

private slots:
    void init() {
        f.setUp(this);
        // Same version as `openLogin()` stores, so no update dialog gets in the way. Tests that
        // need another answer script the endpoint again, which replaces this one.
        f.scriptVersion("1.0.0");
        f.backend->onJson("POST", "/api/v1/auth/refresh", {{"status", false}, {"message", "expired"}}, 401);
    }
    void cleanup() {
        qb::StoreFile::setFault({});
        f.tearDown();
    }
    // Stands in for a program restart: what was held just for the run is lost and only what was
    // really kept comes back. Any store fault has to be lifted first.
    static void reopenStores() {
        qb::KeyValueStore::instance().open();
        qb::SecretStore::instance().open();
    }

    void successStoresTokenAndEmailAndGoesHome() {
        f.scriptLogin(LoginFixture::tokenReply("tok-9"));
        LoginController* c = f.settledLogin();
        signIn(c, "rina@x.id", "s3cret");
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        QVERIFY(!f.messages().contains("Incorrect Username or Password"));
        QVERIFY(!f.messages().contains("Error, please try again!"));
        QCOMPARE(*CacheManager().getAccessToken(), QString("tok-9"));
        QCOMPARE(*CacheManager().getEmailAccess(), QString("rina@x.id"));
        const auto login = f.backend->requestsTo("/api/v1/auth/login").last();
        // The pairs are compared in order: email first, then password.
        QCOMPARE(login.form, (qb::Pairs{{"email", "rina@x.id"}, {"password", "s3cret"}}));
        // The activity record carries the new token.
        QCOMPARE(f.backend->requestsTo("/api/v1/user/activity/store").last().header("Authorization"), QByteArray("Bearer tok-9"));
    }

    // Presses while a slow sign-in is out send nothing more, so one home page with one refresh
    // and one timer follows.
    void pressesDuringASlowSignInOpenOneHome() {
        // The answer is held back so that all the presses below fall while the first call is still
        // out.
        f.backend->on("POST", "/api/v1/auth/login", ScriptedReply::json(LoginFixture::tokenReply("tok-3"), 200, 300));
        f.backend->onJson("POST", "/api/v1/user/activity/store", {{"status", true}});
        const QString list = "/api/v1/notification/user_notification";
        f.backend->onJson("GET", list, {{"status", true}, {"data", {{"datas", qb::Json::array()}}}});
        LoginController* c = f.settledLogin();
        c->emailInput->setText("rina@x.id");
        c->passwordInput->setText("s3cret");
        // Attached after `settledLogin()`, whose own page changes would otherwise be counted too.
        QSignalSpy stack(&nav, &qb::Navigator::stackChanged);
        for (int i = 0; i < 6; ++i) c->signInPressed();
        // A direct call goes past `signInPressed()`, so a check made only in the press handler
        // would not be enough. Six presses and this call are seven attempts for one request.
        c->fetchLogin();
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        QCOMPARE(f.requestsTo("/api/v1/auth/login"), 1);
        QCOMPARE(f.requestsTo("/api/v1/user/activity/store"), 1);
        QCOMPARE(stack.count(), 1);  // one page change: to the one home page
        QTRY_COMPARE(f.requestsTo(list), 1);
        auto* home = qb::Registry::instance().find<HomeController>();
        QVERIFY(home);
        // Looked up by object name among the controller's children; a home page set up twice on
        // one controller would show two timers.
        QCOMPARE(home->findChildren<QTimer*>(QStringLiteral("notificationRefreshTimer")).size(), 1);
        QCOMPARE(f.requestsTo(list), 1);
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages");
        const QString wrong = "Incorrect Username or Password";
        QTest::newRow("refused") << QByteArray(R"({"status":false,"message":"Unauthorized"})") << 401 << QStringList{wrong};
        QTest::newRow("message only") << QByteArray(R"({"message":"Unauthorized"})") << 401 << QStringList{wrong};
        // A true status is not enough: without a token the answer counts as a refusal, and an
        // empty token in the next row is treated alike.
        QTest::newRow("true without data") << QByteArray(R"({"status":true})") << 200 << QStringList{wrong};
        QTest::newRow("true with empty token") << QByteArray(R"({"status":true,"data":{"access_token":""}})") << 200
                                               << QStringList{wrong};
        QTest::newRow("server error") << QByteArray(R"({"status":true})") << 500 << QStringList{wrong};
        // Two messages in this order: the unreadable answer is reported as a network error first,
        // then the sign-in adds its own.
        QTest::newRow("not json") << QByteArray("<html/>") << 200 << QStringList{qb::kUnknownNetworkError, wrong};
    }
    void refusals() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, messages);
        // Filled in by hand because the body has to be raw bytes; "<html/>" could not be sent as a
        // Json value.
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        f.backend->on("POST", "/api/v1/auth/login", reply);
        LoginController* c = f.settledLogin();
        // Drops what was shown while the page settled, so the whole list can be compared below.
        f.alerts->clear();
        signIn(c, "rina@x.id", "bad");
        QTRY_VERIFY(!c->isBusy());
        QCOMPARE(f.messages(), messages);
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QVERIFY(!CacheManager().getAccessToken());
        QCOMPARE(f.requestsTo("/api/v1/user/activity/store"), 0);
    }

    void networkFailureShowsBothSnackbars() {
        // The new address counts only after `reload()`. `tearDown()` unsets the variable and
        // reloads, so later tests do not keep the dead server.
        qputenv("QUORBIT_URL_APPS", "http://127.0.0.1:1/");
        ConfigEnvironments::reload();
        // `settledLogin()` would not work here: it waits for the back end to record a refresh, and
        // no request reaches it now.
        LoginController* c = f.openLogin();
        f.alerts->clear();
        signIn(c, "rina@x.id", "pw");
        QTRY_VERIFY(!c->isBusy());
        // The start check meets the same dead server and may add a message of its own, so only the
        // last entry and the presence of the network error are checked.
        QVERIFY(f.messages().endsWith("Incorrect Username or Password"));
        QVERIFY(f.messages().contains(qb::kUnknownNetworkError));
    }

    void guestEmailWithEmptyPasswordEntersGuestMode() {
        const QString guest = qb::AppSettings::value("guestEmail");
        CacheManager().saveToken("old", "old@x.id");
        // Leftovers of an earlier account: the role has to turn from "Sales" into "Guest", and the
        // id "7" and the referral "REF" have to be gone.
        CacheManager().userSave("7", "Sales", "REF");
        // The server refuses the sign-in, so reaching "/home" can only be the work of guest mode.
        f.backend->onJson("POST", "/api/v1/auth/login", {{"status", false}}, 401);
        LoginController* c = f.openLogin();
        signIn(c, guest, "");
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        QCOMPARE(*CacheManager().getRoles(), QString("Guest"));
        QCOMPARE(*CacheManager().getEmailAccess(), guest);
        QVERIFY(!CacheManager().getAccessToken());
        QVERIFY(!CacheManager().getIdUser());
        QVERIFY(!CacheManager().getReferral());
        // The login call is made all the same.
        QCOMPARE(f.backend->requestsTo("/api/v1/auth/login").last().formValue("email"), guest);
    }

    void guestEmailWithPasswordIsAnOrdinarySignIn() {
        f.backend->onJson("POST", "/api/v1/auth/login", {{"status", false}}, 401);
        LoginController* c = f.settledLogin();
        // The same address as in guest mode; a single character of password is enough to make it
        // an ordinary sign-in, which the server refuses.
        signIn(c, qb::AppSettings::value("guestEmail"), "x");
        QTRY_VERIFY(!c->isBusy());
        QCOMPARE(f.messages().last(), QString("Incorrect Username or Password"));
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
    }

    void guestWhileServerUnreachable() {
        qputenv("QUORBIT_URL_APPS", "http://127.0.0.1:1/");
        ConfigEnvironments::reload();
        LoginController* c = f.openLogin();
        f.alerts->clear();
        signIn(c, qb::AppSettings::value("guestEmail"), "");
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        // The login call is tried and its failure shown, yet it does not keep the guest out.
        QVERIFY(f.messages().contains(qb::kUnknownNetworkError));
        QCOMPARE(*CacheManager().getRoles(), QString("Guest"));
    }

    // A sign-in before the start check has its answer asks for the version itself.
    void signInBeforeTheCheckFinishedStillGoesThrough() {
        // The delayed answer keeps the start check open while the sign-in below is made.
        f.backend->on("GET", "/api/updater/adminveltaro",
                      ScriptedReply::json({{"status", true}, {"data", {{"versions", "1.0.0"}}}}, 200, 400));
        f.scriptLogin(LoginFixture::tokenReply("tok-early"));
        LoginController* c = f.openLogin();
        // Makes sure the start check has really been sent; without this wait the sign-in could
        // come before it.
        QTRY_COMPARE(f.requestsTo("/api/updater/adminveltaro"), 1);
        signIn(c, "rina@x.id", "pw");
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        QCOMPARE(*CacheManager().getAccessToken(), QString("tok-early"));
        // The start check did not restore the session on top of the sign-in.
        QCOMPARE(f.requestsTo("/api/v1/auth/refresh"), 0);
    }

    void unknownVersionAfterSignInIsReported() {
        // An answer without a version: the sign-in itself succeeds, but the version check that
        // follows it cannot be passed.
        f.backend->onJson("GET", "/api/updater/adminveltaro", {{"status", false}});
        f.scriptLogin(LoginFixture::tokenReply());
        LoginController* c = f.openLogin();
        // Attaching the spy after the page has opened is early enough, because the server's answer
        // needs the event loop, which first runs in the wait below.
        QSignalSpy checked(c, &LoginController::versionChecked);
        QVERIFY(qbtest::waitForSignal(checked, 5000));
        signIn(c, "rina@x.id", "pw");
        QTRY_VERIFY(!c->isBusy());
        // A network error of an earlier test's page may still land on a loaded machine.
        QStringList messages = f.messages();
        messages.removeAll(qb::kUnknownNetworkError);
        QCOMPARE(messages, QStringList{"Error, please try again!"});
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        // The server did hand out a token, but it is not stored unless the version check is
        // passed.
        QVERIFY(!CacheManager().getAccessToken());
    }

    void newerVersionAfterSignInAsksFirst() {
        // Newer than the "1.0.0" that `openLogin()` stores, so both the start check and the
        // sign-in bring up the update dialog.
        f.scriptVersion("1.0.2");
        f.scriptLogin(LoginFixture::tokenReply("tok-2"));
        LoginController* c = f.openLogin();
        QTRY_VERIFY(c->updateDialogRoute != 0);  // the start dialog
        nav.popRoute(c->updateDialogRoute);
        // The route has to be back at 0 here, or the wait after the sign-in would be met by the
        // old dialog instead of a new one.
        QCOMPARE(c->updateDialogRoute, 0);
        signIn(c, "rina@x.id", "pw");
        QTRY_VERIFY(c->updateDialogRoute != 0);
        QVERIFY(!CacheManager().getAccessToken());  // nothing stored before the gate is passed
        // The dialog is the top page, so its button is found below the current widget. Declining
        // the update lets the held sign-in finish.
        QVERIFY(clickNamed(nav.currentWidget(), "notNowButton"));
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        QCOMPARE(*CacheManager().getAccessToken(), QString("tok-2"));
        QCOMPARE(*CacheManager().getEmailAccess(), QString("rina@x.id"));
    }

    void restoreWithAStoredTokenGoesHome() {
        CacheManager().saveToken("old", "a@x.id");
        // Replaces the refusal scripted in `init()`. The request goes out with "old" and the
        // answer puts "renewed" in its place.
        f.backend->onJson("POST", "/api/v1/auth/refresh", LoginFixture::tokenReply("renewed"));
        f.openLogin();
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        QCOMPARE(*CacheManager().getAccessToken(), QString("renewed"));
        QCOMPARE(f.backend->requestsTo("/api/v1/auth/refresh").last().header("Authorization"), QByteArray("Bearer old"));
    }

    void restoreRefusals_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << QByteArray(R"({"status":false})") << 401;
        // A 200 with a true status but no token is handled like a refusal.
        QTest::newRow("true without token") << QByteArray(R"({"status":true})") << 200;
        QTest::newRow("server error") << QByteArray(R"({"status":true})") << 500;
    }
    // A failed refresh removes the token and reopens "/login" once, without restoring again.
    void restoreRefusals() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        CacheManager().saveToken("old", "a@x.id");
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        f.backend->on("POST", "/api/v1/auth/refresh", reply);
        // Watch the start check of the second login page, the one the failed restore opens.
        QList<LoginController*> seen;
        std::unique_ptr<QSignalSpy> checked;
        connect(&nav, &qb::Navigator::stackChanged, this, [&] {
            auto* c = qb::Registry::instance().find<LoginController>();
            // The stack can change while no login controller is registered, or again with the same
            // one; each controller is taken once.
            if (!c || seen.contains(c)) return;
            seen << c;
            // The first controller belongs to the page opened below, the second to the page the
            // failed restore opens. Its spy can only be made once it exists.
            if (seen.size() == 2) checked = std::make_unique<QSignalSpy>(c, &LoginController::versionChecked);
        });
        f.openLogin();
        QTRY_VERIFY(checked && checked->count() == 1);
        // The lambda refers to the locals `seen` and `checked`, so the connection must end before
        // they do; the navigator changes its stack again in `cleanup()`.
        disconnect(&nav, &qb::Navigator::stackChanged, this, nullptr);
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QCOMPARE(f.requestsTo("/api/v1/auth/refresh"), 1);
        QVERIFY(!CacheManager().getAccessToken());
        QCOMPARE(*CacheManager().getEmailAccess(), QString("a@x.id"));  // nothing else changed
    }

    void signInThatCannotBeKeptGoesOnForThisRun() {
        f.scriptLogin(LoginFixture::tokenReply("tok-full"));
        LoginController* c = f.settledLogin();
        // Every operation on the store file fails from here on. It is set after the page has
        // settled, so only the sign-in meets the fault.
        qb::StoreFile::setFault([](const QString&, qb::StoreFile::Op) { return true; });
        const auto before = f.messages();
        // Has to come before the sign-in. Qt Test also fails the test if the announced warning
        // does not appear, so this checks the log line as well.
        QTest::ignoreMessage(QtWarningMsg, "The sign-in could not be kept on this computer; the next start asks to sign in again");
        signIn(c, "rina@x.id", "s3cret");
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
        // The token is held for this run only, which is why it is gone after the stores are
        // reopened below.
        QCOMPARE(*CacheManager().getAccessToken(), QString("tok-full"));
        QCOMPARE(f.messages(), before);  // no message of its own
        qb::StoreFile::setFault({});
        reopenStores();
        QVERIFY(!CacheManager().getAccessToken());
    }

    // A folder that takes no new file: the log-out still sticks, and the next start signs in anew.
    void logOutInAReadOnlyFolderSticks() {
        CacheManager().saveToken("old", "a@x.id");
        // The server would renew "old", so a log-out that did not stick would show up as a move to
        // "/home".
        f.backend->onHandler("POST", "/api/v1/auth/refresh", [](const RecordedRequest& r) {
            return r.header("Authorization") == "Bearer null" ? ScriptedReply::json({{"status", false}}, 401)
                                                                 : ScriptedReply::json(LoginFixture::tokenReply("renewed"));
        });
        // Set after the token is saved, so there is a kept token for the log-out to get rid of.
        qb::StoreFile::setFault([](const QString&, qb::StoreFile::Op op) {
            return op != qb::StoreFile::Op::Overwrite && op != qb::StoreFile::Op::Read;  // files still read
        });
        const auto before = f.messages();
        AuthenticationManager().logOut();
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QCOMPARE(f.messages(), before);
        qb::StoreFile::setFault({});
        reopenStores();
        QVERIFY(!CacheManager().getAccessToken());
        // The next start: its session restore finds no token, so the login page stays.
        nav.reset();
        LoginController::resetRunState();
        LoginController* first = f.openLogin();
        // The refused restore replaces the page. `first` may be deleted by then, so it is only
        // compared, not used.
        QTRY_VERIFY(qb::Registry::instance().find<LoginController>() && qb::Registry::instance().find<LoginController>() != first);
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QVERIFY(!CacheManager().getAccessToken());
        // Checks every refresh the server recorded, so the old token cannot have gone out on an
        // earlier attempt unnoticed.
        for (const auto& r : f.backend->requestsTo("/api/v1/auth/refresh")) QCOMPARE(r.header("Authorization"), QByteArray("Bearer null"));
    }

    // Nothing can be written at all: one log line, no message, and this run is signed out.
    void logOutThatCannotBeKeptIsLogged() {
        CacheManager().saveToken("old", "a@x.id");
        qb::StoreFile::setFault([](const QString&, qb::StoreFile::Op) { return true; });
        const auto before = f.messages();
        QTest::ignoreMessage(QtWarningMsg, "The log-out could not be kept on this computer");
        AuthenticationManager().logOut();
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QCOMPARE(f.messages(), before);
        // Asked while the fault is still on: the run counts as signed out although the store could
        // not be changed.
        QVERIFY(!CacheManager().getAccessToken());
        qb::StoreFile::setFault({});
    }

    void togglesFlip() {
        LoginController* c = f.settledLogin();
        QVERIFY(!c->showPassword() && !c->showConfirmation());
        c->togglePassword();
        QVERIFY(c->showPassword() && !c->showConfirmation());
        c->toggleConfirmationPassword();
        // Password on, confirmation on, password off: the end state is false and true, which shows
        // that neither toggle touches the other.
        c->togglePassword();
        QVERIFY(!c->showPassword() && c->showConfirmation());
    }
};

#include "login_controller_test.moc"
QB_TEST(LoginControllerTest)
