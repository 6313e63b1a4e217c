/*
 * Calls the login controller directly, without clicks, against a scripted backend and checks the
 * requests, messages and steps that follow. loginMode picks the flow (0 sign-in, 1 sign-up, 2
 * password reset), and registerStep or resetStep counts the pages inside it, so a test can start
 * anywhere by setting them by hand. init runs before each test and each data row, and leaves an
 * empty request list and two code endpoints that say yes. Answers arrive later through the event
 * loop, so a test first waits with a QTRY_ macro for a message or a step and then checks the rest
 * at once.
 */
#include "login_fixture.h"
#include "test_registry.h"

#include <QRegularExpression>

// Sign-up and password reset: the one-time codes, the RESEND lock, referral and registration.
class LoginFlowsTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    // Fetched again by init for each run, so nothing set on it by one test should be relied on in
    // the next.
    LoginController* c = nullptr;

    void fill(const QString& email, const QString& password, const QString& confirmation) {
        c->emailInput->setText(email);
        c->passwordInput->setText(password);
        c->confirmationInput->setText(confirmation);
    }

private slots:
    void init() {
        f.setUp(this);
        c = f.settledLogin();
        // Long enough for a test to see isBusy still true after a code is sent, short enough for
        // QTRY_VERIFY to see the lock end within its default of five seconds.
        c->codeLockMs = 300;
        // The tests compare exact message lists and request counts, so whatever opening the login
        // left behind is dropped first.
        f.alerts->clear();
        f.backend->clearRequests();
        // Default answers for both code sends. A test that needs a refusal or a dropped connection
        // scripts the same path again, and the later script wins.
        f.backend->onJson("POST", "/api/v1/public/email/otp", {{"status", true}});
        f.backend->onJson("POST", "/api/v1/auth/reset/request", {{"status", true}});
    }
    void cleanup() { f.tearDown(); }

    void codesAreDigitsOfTheirLength() {
        // The anchored patterns fix the length, so a small number must keep its leading zeros:
        // 0007 passes, 7 does not.
        const QRegularExpression four("^[0-9]{4}$"), five("^[0-9]{5}$");
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString a = LoginController::generateRandomString();
            QVERIFY(four.match(a).hasMatch());
            QVERIFY(five.match(LoginController::generateRandomStringForgotPassword()).hasMatch());
            seen.insert(a);
        }
        // There are 10000 four-digit codes, so a few repeats among 200 are normal. An even draw
        // gives about 198 different ones, far above the limit of 50.
        QVERIFY(seen.size() > 50);  // not one fixed code
    }

    void signUpContinueChecksTheForm_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("sends");
        QTest::newRow("empty email") << "" << "secret1" << "secret1" << false;
        QTest::newRow("mismatch") << "a@x.id" << "secret1" << "secret2" << false;
        // Three characters are enough to send: the six-character rule shows as a message at the
        // field but does not stop sendRegisterCode.
        QTest::newRow("short but equal") << "a@x.id" << "abc" << "abc" << true;
        QTest::newRow("good") << "a@x.id" << "secret1" << "secret1" << true;
    }
    void signUpContinueChecksTheForm() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, sends);
        c->loginMode = 1;
        fill(email, password, confirmation);
        // A leftover from an earlier try, to prove that a new send empties the code input.
        c->registerCodeInput->setText("99");
        c->sendRegisterCode();
        // A form that fails the check is turned down before anything starts, so these hold at
        // once, without waiting.
        if (!sends) {
            QCOMPARE(c->registerStep(), 0);
            QVERIFY(!c->isBusy());
            QCOMPARE(f.requestsTo("/api/v1/public/email/otp"), 0);
            return;
        }
        // isBusy goes up and the code input is emptied inside the call itself, before any answer
        // arrives.
        QVERIFY(c->isBusy());
        QCOMPARE(c->registerCodeInput->text(), QString());
        QTRY_COMPARE(c->registerStep(), 1);
        // The fixture's requestsTo gives a count, the backend's gives the requests themselves.
        // last() needs at least one, which the step change above has ensured.
        const auto sent = f.backend->requestsTo("/api/v1/public/email/otp").last();
        // The posted otp is the value kept in sentCode, the one checkOTP later compares with the
        // typed code.
        QCOMPARE(sent.form, (qb::Pairs{{"email", email}, {"otp", c->sentCode()}}));
        QCOMPARE(sent.header("Authorization"), QByteArray());
        QCOMPARE(f.messages(), QStringList{"Code already sent to Email!"});
    }

    // Every send of both flows, answered, refused and dropped, with and without a `message`: the
    // client lives, each send reaches the server once, and only a success leaves the page.
    void everySendOutcome_data() {
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("withMessage");
        for (const char* send : {"code", "reset code", "referral", "registration", "reset"})
            for (const char* outcome : {"answered", "refused", "dropped"})
                for (bool withMessage : {true, false}) {
                    // A dropped connection carries no reply body, so a message could make no
                    // difference. This leaves 5 rows for each send, 25 in all.
                    if (QByteArray(outcome) == "dropped" && withMessage) continue;
                    QTest::addRow("%s %s%s", send, outcome, withMessage ? " with a message" : "")
                        << send << outcome << withMessage;
                }
    }
    void everySendOutcome() {
        QFETCH(QString, send);
        QFETCH(QString, outcome);
        QFETCH(bool, withMessage);
        // What a row expects: the endpoint under test, the text shown on success and on failure,
        // and the mode and step the send starts from.
        struct Send {
            QString method, path, success, failure;
            int fromMode, fromStep;
        };
        // The texts are the client's own: the server's "Sent" or "Refused by the probe" must not
        // reach the user. The referral and registration rows both go through registerAccount and
        // differ in which of its two requests gets the outcome under test.
        const QMap<QString, Send> sends{
            {"code", {"POST", "/api/v1/public/email/otp", "Code already sent to Email!", "Error, please try again!", 1, 0}},
            {"reset code", {"POST", "/api/v1/auth/reset/request", "Code already sent to Email!", "Error, please try again!", 2, 0}},
            {"referral", {"GET", "/api/v1/public/referral/R1", "You Registered now!", "Referral Not Found", 1, 2}},
            {"registration", {"POST", "/api/v1/auth/register", "You Registered now!", "The email has already been taken.", 1, 2}},
            {"reset", {"POST", "/api/v1/auth/reset/process", "Forget Password Succed now!", "Failed", 2, 3}},
        };
        const Send s = sends[send];
        // What the server says to the others: yes.
        f.backend->onJson("GET", "/api/v1/public/referral/R1", {{"status", true}, {"message", "OK"}, {"data", nullptr}});
        f.backend->onJson("POST", "/api/v1/auth/register", {{"status", true}, {"message", "Registered"}, {"data", nullptr}});
        qb::Json reply = {{"status", outcome == "answered"}, {"data", nullptr}};
        if (withMessage) reply["message"] = outcome == "answered" ? "Sent" : "Refused by the probe";
        // Replaces the yes scripted above when the path is the same, so in a registerAccount row
        // the other request still succeeds.
        if (outcome == "dropped") f.backend->on(s.method, s.path, ScriptedReply::dropped());
        else f.backend->onJson(s.method, s.path, reply);

        c->loginMode = s.fromMode;
        // Only the flow under test gets a step. registerAccount starts from step 2, the referral
        // page, and resetPassword from step 3, the new-password page.
        c->registerStep = s.fromMode == 1 ? s.fromStep : 0;
        c->resetStep = s.fromMode == 2 ? s.fromStep : 0;
        fill("rina@x.id", "secret1", "secret1");
        c->referralInput->setText("R1");
        c->resetCodeInput->setText("12345");
        if (send == "code") c->sendRegisterCode();
        else if (send == "reset code") c->sendResetCode();
        else if (s.fromMode == 1) c->registerAccount();
        else c->resetPassword();

        const bool ok = outcome == "answered";
        QStringList expected;
        // A dropped connection shows two messages in this order: the general network one, then the
        // flow's own failure text.
        if (outcome == "dropped") expected << "An unknown network error has occurred";
        expected << (ok ? s.success : s.failure);
        QTRY_COMPARE(f.messages(), expected);
        // A write reaches the server once; the referral check, a GET that only reads, may be retried.
        if (s.method == "GET") QVERIFY(f.requestsTo(s.path) >= 1);
        else QCOMPARE(f.requestsTo(s.path), 1);
        // True for "code" and "reset code". The other three end their flow when they succeed and
        // return to sign-in.
        const bool isCode = send.endsWith("code");
        if (ok && !isCode) {
            QCOMPARE(c->loginMode(), 0);
            QCOMPARE(c->emailInput->text(), QString());
            // The busy flag may fall a little after the message shows, hence the wait.
            QTRY_VERIFY(!c->isBusy());
            return;
        }
        // A sent code moves to the code page, locked; anything else stays where it was, as typed,
        // and free to try again.
        const int step = ok ? s.fromStep + 1 : s.fromStep;
        QCOMPARE(c->loginMode(), s.fromMode);
        // Each flow counts its own pages: a sent code goes from step 0 to 1, while a refused new
        // password stays at 3.
        QCOMPARE(s.fromMode == 1 ? c->registerStep() : c->resetStep(), step);
        QCOMPARE(c->emailInput->text(), QString("rina@x.id"));
        QCOMPARE(c->passwordInput->text(), QString("secret1"));
        QCOMPARE(c->confirmationInput->text(), QString("secret1"));
        // Read without a wait, because the lock after a sent code lasts only 300 ms. After a
        // failure the flag must already be down.
        QCOMPARE(c->isBusy(), ok);
        QTRY_VERIFY(!c->isBusy());
    }

    // RESEND does nothing during the lock, then sends the same code and locks again.
    void resendLock() {
        fill("a@x.id", "secret1", "secret1");
        c->sendRegisterCode();
        QTRY_COMPARE(c->registerStep(), 1);
        const QString code = c->sentCode();
        QVERIFY(c->isBusy());
        c->resendRegisterCode();
        QCOMPARE(f.requestsTo("/api/v1/public/email/otp"), 1);
        QTRY_VERIFY(!c->isBusy());
        c->resendRegisterCode();
        QVERIFY(c->isBusy());
        // The first send and the one after the lock. The call made during the lock adds nothing to
        // the count.
        QTRY_COMPARE(f.requestsTo("/api/v1/public/email/otp"), 2);
        QCOMPARE(f.backend->requestsTo("/api/v1/public/email/otp").last().formValue("otp"), code);
        QCOMPARE(c->sentCode(), code);
        QTRY_VERIFY(!c->isBusy());
    }

    void checkOTP_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("right") << "4821" << "4821" << true;
        QTest::newRow("leading zeros") << "0007" << "0007" << true;
        // Codes are compared as text, so 7 is not 0007 although the numbers are equal.
        QTest::newRow("zeros dropped") << "0007" << "7" << false;
        // Equal to the sent code and still turned down: a sign-up code must have four digits.
        QTest::newRow("three typed") << "482" << "482" << false;
        QTest::newRow("wrong") << "4821" << "4822" << false;
    }
    void checkOTP() {
        QFETCH(QString, sent);
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        c->loginMode = 1;
        c->registerStep = 1;
        c->sentCode = sent;
        c->typedCode = typed;
        // A wrong code is answered by a shake and not by a message. The spy must exist before the
        // call, as it records only later signals.
        QSignalSpy shakes(c->registerCodeShake, &ShakeSignal::shake);
        c->checkOTP();
        QCOMPARE(c->registerStep(), passes ? 2 : 1);
        QCOMPARE(shakes.count(), passes ? 0 : 1);
        QVERIFY(f.messages().isEmpty());
    }

    void registration_data() {
        QTest::addColumn<bool>("referralOk");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("registered") << true << true << QStringList{"You Registered now!"};
        QTest::newRow("email taken") << true << false << QStringList{"The email has already been taken."};
        QTest::newRow("unknown referral") << false << false << QStringList{"Referral Not Found"};
    }
    void registration() {
        QFETCH(bool, referralOk);
        QFETCH(bool, registered);
        QFETCH(QStringList, messages);
        // The slash in REF/1 has to travel as %2F, or it would split the code into two path
        // segments and miss this endpoint.
        f.backend->onJson("GET", "/api/v1/public/referral/REF%2F1", {{"status", referralOk}}, referralOk ? 200 : 404);
        // The server's "x" must not show up, because the expected messages are the client's fixed
        // texts.
        f.backend->onJson("POST", "/api/v1/auth/register", {{"status", registered}, {"message", "x"}}, registered ? 200 : 422);
        c->loginMode = 1;
        c->registerStep = 2;
        fill("new@x.id", "secret1", "secret1");
        c->referralInput->setText("REF/1");
        c->registerAccount();
        QVERIFY(c->isBusy());
        QTRY_COMPARE(f.messages(), messages);
        // Only a registration goes back to sign-in; a refusal keeps the page as typed.
        QCOMPARE(c->loginMode(), registered ? 0 : 1);
        QCOMPARE(c->registerStep(), registered ? 0 : 2);
        QCOMPARE(c->emailInput->text(), registered ? QString() : QString("new@x.id"));
        QCOMPARE(c->passwordInput->text(), registered ? QString() : QString("secret1"));
        QCOMPARE(c->confirmationInput->text(), registered ? QString() : QString("secret1"));
        // Unlike the three inputs above, the referral code is kept even after a registration.
        QCOMPARE(c->referralInput->text(), QString("REF/1"));
        QTRY_VERIFY(!c->isBusy());
        const auto reg = f.backend->requestsTo("/api/v1/auth/register");
        // registerAccount posts the registration only after the referral check says yes, so an
        // unknown referral leaves this list empty.
        QCOMPARE(int(reg.size()), referralOk ? 1 : 0);
        // last() needs a non-empty list, which the unknown referral row does not have. In the form
        // the code goes as typed, REF/1; the escape belongs to the URL path only.
        if (referralOk)
            QCOMPARE(reg.last().form, (qb::Pairs{{"referral", "REF/1"}, {"email", "new@x.id"}, {"password", "secret1"},
                                                 {"password_confirmation", "secret1"}}));
    }

    // The spinner of "Sign Up" runs until the registration is answered, not only the referral check.
    void registrationStaysBusyUntilAnswered() {
        f.backend->onJson("GET", "/api/v1/public/referral/R1", {{"status", true}});
        f.backend->on("POST", "/api/v1/auth/register", ScriptedReply::json({{"status", true}}, 200, 300));
        c->loginMode = 1;
        c->registerStep = 2;
        fill("new@x.id", "secret1", "secret1");
        c->referralInput->setText("R1");
        c->registerAccount();
        // Once the POST has reached the server, the referral check is over and the registration
        // still waits for its answer. This is the moment in which the flag must hold and no
        // message may show.
        QTRY_COMPARE(f.requestsTo("/api/v1/auth/register"), 1);
        QVERIFY(c->isBusy());
        QVERIFY(f.messages().isEmpty());
        QTRY_COMPARE(f.messages(), QStringList{"You Registered now!"});
        // Checked without a wait: when the message is seen, the flag is already down.
        QVERIFY(!c->isBusy());
        QCOMPARE(c->loginMode(), 0);
    }

    void passwordReset() {
        f.backend->onJson("POST", "/api/v1/auth/reset/process", {{"status", true}});
        c->loginMode = 2;
        c->emailInput->setText("a@x.id");
        // A leftover again, which sendResetCode has to empty.
        c->resetCodeInput->setText("1");
        c->sendResetCode();
        QCOMPARE(c->resetCodeInput->text(), QString());
        QTRY_COMPARE(c->resetStep(), 1);
        const QString code = c->sentCode();
        // Reset codes have five digits, sign-up codes four.
        QCOMPARE(code.size(), 5);
        QCOMPARE(f.backend->requestsTo("/api/v1/auth/reset/request").last().form,
                 (qb::Pairs{{"email", "a@x.id"}, {"otp", code}}));
        // Step 1 is the notice page; the test moves on to the code page by hand.
        c->resetStep = 2;
        QSignalSpy shakes(c->resetCodeShake, &ShakeSignal::shake);
        // Four of the five digits: a right beginning is not enough, and the field shakes once.
        c->typedCode = code.left(4);
        c->checkOTPForgetPassword();
        QCOMPARE(shakes.count(), 1);
        c->typedCode = code;
        // The typed code lives in two places, typedCode and this input. The test fills both, and
        // the request checked below must carry the full code as otp.
        c->resetCodeInput->setText(code);
        c->checkOTPForgetPassword();
        QCOMPARE(c->resetStep(), 3);
        c->passwordInput->setText("newpass");
        c->confirmationInput->setText("newpass");
        c->resetPassword();
        QTRY_COMPARE(c->loginMode(), 0);
        QCOMPARE(c->resetStep(), 0);
        QCOMPARE(f.backend->requestsTo("/api/v1/auth/reset/process").last().form,
                 (qb::Pairs{{"otp", code}, {"email", "a@x.id"}, {"password", "newpass"}, {"password_confirmation", "newpass"}}));
        // Only the last entry is compared, since the list already holds the message of the code
        // send.
        QVERIFY(f.messages().endsWith("Forget Password Succed now!"));
        for (auto* field : {c->emailInput, c->passwordInput, c->confirmationInput, c->resetCodeInput})
            QCOMPARE(field->text(), QString());
    }

    void resetWithEmptyEmailStillSends() {
        c->loginMode = 2;
        // Unlike sign-up, the reset flow does not stop at an empty e-mail: the request goes out
        // and the step advances on the server's yes.
        c->sendResetCode();
        QTRY_COMPARE(c->resetStep(), 1);
        QCOMPARE(f.backend->requestsTo("/api/v1/auth/reset/request").last().formValue("email"), QString());
    }

    void failedResetSaysFailedAndStays() {
        f.backend->onJson("POST", "/api/v1/auth/reset/process", {{"status", false}}, 422);
        c->loginMode = 2;
        // Jumps straight to the new-password page, so no code was sent and "Failed" is the only
        // message to expect.
        c->resetStep = 3;
        c->passwordInput->setText("newpass");
        c->resetPassword();
        QTRY_COMPARE(f.messages(), QStringList{"Failed"});
        QCOMPARE(c->loginMode(), 2);
        QCOMPARE(c->resetStep(), 3);
        QCOMPARE(c->passwordInput->text(), QString("newpass"));
    }
};

#include "login_flows_test.moc"
// The moc include above is needed because the Q_OBJECT class is declared in a .cpp; without it the
// meta-object code would be missing at link time.
QB_TEST(LoginFlowsTest)
