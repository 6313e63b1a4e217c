/*
 * Clicks and types on the real login screen and checks what the user then sees, with the
 * controller and a scripted backend behind it. The controller's mode and step decide which page is
 * shown, and its inputs and flags are shared by the pages, so a change on one page can be read on
 * the next. Tests reach a page by setting mode and step or by clicking through, then find widgets
 * by object name. After a switch they look the page up again before they touch its children.
 */
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/login/code_field.h"
#include "infrastructure/component/molekul/login/eye_button.h"
#include "infrastructure/component/organism/login/organism_login.h"
#include "login_fixture.h"
#include "presentation/login/login_screen.h"
#include "test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

// The login page: which page each mode shows, with its texts, and what its controls do.
class LoginScreenTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    LoginController* c = nullptr;

    // Null when the navigator's current widget is not a LoginScreen, so the login has to be on top
    // when a test calls this.
    LoginScreen* screen() const { return qobject_cast<LoginScreen*>(qb::Navigator::instance().currentWidget()); }
    // Null when mode and step name no page. The result changes with them, so ask again after a
    // switch and do not hold on to a child of the page before.
    QWidget* page() const { return screen()->organism()->page(); }
    // Gathers the labels first, then the buttons, whose text comes from their look and not from a
    // QLabel. Hidden children count too, since findChildren does not consider visibility.
    QStringList texts() const {
        QStringList out;
        for (auto* l : page()->findChildren<QLabel*>())
            if (!l->text().isEmpty()) out << l->text();
        for (auto* b : page()->findChildren<KitButton*>()) out << b->look().text;
        return out;
    }

private slots:
    void init() {
        f.setUp(this);
        // The version is given here because the sign-in page prints it, as "Desktop - 1.4.3".
        c = f.settledLogin("1.4.3");
        // Leaves time to check the locked state and still lets the tests wait for its end.
        c->codeLockMs = 200;
        f.backend->onJson("POST", "/api/v1/public/email/otp", {{"status", true}});
    }
    void cleanup() { f.tearDown(); }

    void modes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("registerStep");
        QTest::addColumn<int>("resetStep");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QStringList>("shown");
        // Steps 7 and 9 exist in neither flow; sign-in must ignore them both.
        QTest::newRow("sign in") << 0 << 7 << 9 << "screenLogin"
                                 << QStringList{"Quorbit", "Desktop - 1.4.3", "Email", "Password", "Forgot Password?",
                                                "Sign In", "Exit", "Don’t have an account yet?", "Sign Up"};
        QTest::newRow("sign up") << 1 << 0 << 0 << "screenRegister"
                                 << QStringList{"Veltaro App", "Desktop", "Email", "Password", "Confirm Password",
                                                "Continue", "Already have an account?", "Sign In"};
        // The e-mail in the text comes from emailInput, which modes() fills before it switches the
        // page.
        QTest::newRow("sign-up code") << 1 << 1 << 0 << "validateRegister"
                                      << QStringList{"Email Verification", "Enter the code sent to\nrina@x.id",
                                                     "Didn’t receive the code?", "RESEND", "Continue", "Back"};
        QTest::newRow("referral") << 1 << 2 << 0 << "validateReferral"
                                  << QStringList{"Referral Code Verification", "Enter the code sent to colleague",
                                                 "Referal Code", "Sign Up", "Already have an account?", "Sign In"};
        QTest::newRow("reset email") << 2 << 0 << 0 << "screenForgetPasword"
                                     << QStringList{"Forgot Password", "Please enter your email address", "Email",
                                                    "Continue", "Remember Password?", "Sign In"};
        QTest::newRow("reset notice") << 2 << 0 << 1 << "infoForgetPasword"
                                      << QStringList{"Veltaro App", "Check your email",
                                                     "New password has been sent to your email address. If you do not "
                                                     "receive the email within a few minutes, please check your spam box.",
                                                     "Continue"};
        QTest::newRow("reset code") << 2 << 0 << 2 << "validateForgetPasword"
                                    << QStringList{"Forgot Password Verification", "Enter the code sent to\nrina@x.id",
                                                   "RESEND", "Continue", "Back"};
        QTest::newRow("new password") << 2 << 0 << 3 << "screenChangePassword"
                                      << QStringList{"Forget Password Verification", "Enter the code sent to\nrina@x.id",
                                                     "Password", "Confirm Password", "Reset Password",
                                                     "Remember Password?", "Sign In"};
    }
    void modes() {
        QFETCH(int, mode);
        QFETCH(int, registerStep);
        QFETCH(int, resetStep);
        QFETCH(QString, pageName);
        QFETCH(QStringList, shown);
        c->emailInput->setText("rina@x.id");
        // Steps first, mode last: the screen then goes from sign-in straight to the wanted page,
        // with no other page in between.
        c->registerStep = registerStep;
        c->resetStep = resetStep;
        c->loginMode = mode;
        // Stops the row here if there is no page, since the lines below use it as a pointer.
        QVERIFY(page());
        QCOMPARE(page()->objectName(), pageName);
        const QStringList all = texts();
        // Whole texts are compared, so "Desktop" does not match "Desktop - 1.4.3". Texts on the
        // page beyond the expected ones do not fail the row.
        for (const QString& t : shown) QVERIFY2(all.contains(t), qPrintable(t + " missing from " + all.join(" | ")));
        // The editors stop at the length of the generated codes: four digits for sign-up, five for
        // reset.
        if (pageName == "validateRegister") QCOMPARE(page()->findChild<CodeField*>()->editor()->maxLength(), 4);
        if (pageName == "validateForgetPasword") QCOMPARE(page()->findChild<CodeField*>()->editor()->maxLength(), 5);
    }

    void outsideTheTableShowsOnlyTheLogo_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("registerStep");
        QTest::addColumn<int>("resetStep");
        // Sign-up has steps 0 to 2, reset 0 to 3, and the modes are 0 to 2. Each row goes one past
        // an end of its range.
        QTest::newRow("register 3") << 1 << 3 << 0;
        QTest::newRow("register -1") << 1 << -1 << 0;
        QTest::newRow("reset 4") << 2 << 0 << 4;
        QTest::newRow("mode 3") << 3 << 0 << 0;
    }
    void outsideTheTableShowsOnlyTheLogo() {
        QFETCH(int, mode);
        QFETCH(int, registerStep);
        QFETCH(int, resetStep);
        c->registerStep = registerStep;
        c->resetStep = resetStep;
        c->loginMode = mode;
        QVERIFY(!page());
        // isVisibleTo asks whether the widget would show if the screen did, so the answer does not
        // depend on a window being open.
        QVERIFY(!screen()->findChild<QWidget*>("loginRightPane")->isVisibleTo(screen()));
        QVERIFY(screen()->organism()->logoPane()->isVisibleTo(screen()));
        // The steps are still out of range here. Sign-in does not look at them, so the page comes
        // back.
        c->loginMode = 0;
        QCOMPARE(page()->objectName(), QString("screenLogin"));
    }

    void signUpClearsAndSignInKeeps() {
        c->emailInput->setText("rina@x.id");
        c->passwordInput->setText("secret1");
        c->resetCodeInput->setText("12345");
        QVERIFY(clickNamed(page(), "signUpButton"));
        QCOMPARE(c->loginMode(), 1);
        for (auto* field : {c->emailInput, c->passwordInput, c->confirmationInput, c->resetCodeInput})
            QCOMPARE(field->text(), QString());
        // The widget on the new page must be empty too, not only the controller's input.
        auto* email = page()->findChild<InputVeltaroText*>("fieldEmail");
        QCOMPARE(email->text(), QString());
        // Both forms show the same controller inputs, so values set during sign-up must appear in
        // the sign-in fields below.
        c->emailInput->setText("new@x.id");
        c->passwordInput->setText("secret2");
        QVERIFY(clickNamed(page(), "signInLink"));
        QCOMPARE(c->loginMode(), 0);
        QCOMPARE(page()->findChild<InputVeltaroText*>("fieldEmail")->text(), QString("new@x.id"));
        QCOMPARE(page()->findChild<InputVeltaroText*>("fieldPassword")->text(), QString("secret2"));
        // "Forgot Password?" keeps the e-mail for the reset page.
        QVERIFY(clickNamed(page(), "forgotPasswordButton"));
        QCOMPARE(page()->objectName(), QString("screenForgetPasword"));
        QCOMPARE(page()->findChild<InputVeltaroText*>("fieldEmail")->text(), QString("new@x.id"));
    }

    void fieldMessages() {
        c->loginMode = 1;
        auto* password = page()->findChild<InputVeltaroText*>("fieldPassword");
        auto* confirm = page()->findChild<InputVeltaroText*>("fieldConfirmPassword");
        // Key events go to the inner line edit, because a message may show only after the user has
        // touched the field.
        auto* edit = qobject_cast<QLineEdit*>(password->editor());
        QVERIFY(password->errorText().isEmpty());  // nothing before the user touched it
        // Five characters, one short of the limit; the sixth, typed below, removes the message.
        QTest::keyClicks(edit, "abcde");
        QCOMPARE(password->errorText(), QString("Passwords must be at least 6 character"));
        QTest::keyClicks(edit, "f");
        QCOMPARE(password->errorText(), QString());
        auto* confirmEdit = qobject_cast<QLineEdit*>(confirm->editor());
        // Typing and deleting leaves the field empty but touched, and an empty confirmation does
        // not equal "abcdef".
        QTest::keyClicks(confirmEdit, "x");
        QTest::keyClick(confirmEdit, Qt::Key_Backspace);
        QCOMPARE(confirm->errorText(), QString("Passwords does not match"));
        QTest::keyClicks(confirmEdit, "abcdef");
        QCOMPARE(confirm->errorText(), QString());
        // The sign-in form shows no messages.
        c->loginMode = 0;
        auto* signInPassword = page()->findChild<InputVeltaroText*>("fieldPassword");
        // The field is touched by typing and deleting, as above, and still has to stay silent.
        QTest::keyClicks(qobject_cast<QLineEdit*>(signInPassword->editor()), "a");
        QTest::keyClick(qobject_cast<QLineEdit*>(signInPassword->editor()), Qt::Key_Backspace);
        QCOMPARE(signInPassword->errorText(), QString());
    }

    void eyeButtonsShareTheirFlag() {
        // Looks the field up on each call, so after a mode switch it reads the editor of the new
        // page.
        auto echo = [this](const char* field) {
            return qobject_cast<QLineEdit*>(page()->findChild<InputVeltaroText*>(field)->editor())->echoMode();
        };
        QCOMPARE(echo("fieldPassword"), QLineEdit::Password);
        QVERIFY(!page()->findChild<EyeButton*>("eyePassword")->revealed());
        page()->findChild<EyeButton*>("eyePassword")->click();
        QCOMPARE(echo("fieldPassword"), QLineEdit::Normal);
        QVERIFY(page()->findChild<EyeButton*>("eyePassword")->revealed());
        c->loginMode = 1;
        // The flag outlives the page: a password revealed on sign-in is plain on sign-up too. The
        // confirmation has a flag of its own and is still hidden.
        QCOMPARE(echo("fieldPassword"), QLineEdit::Normal);
        QCOMPARE(echo("fieldConfirmPassword"), QLineEdit::Password);
        page()->findChild<EyeButton*>("eyeConfirmation")->click();
        QCOMPARE(echo("fieldConfirmPassword"), QLineEdit::Normal);
    }

    void busyButtonsAndTheResendLock() {
        c->loginMode = 1;
        c->emailInput->setText("rina@x.id");
        c->passwordInput->setText("secret1");
        c->confirmationInput->setText("secret1");
        // The slot stacks the button and its spinner in one place, and its current widget tells
        // which of them shows.
        auto* slot = page()->findChild<QStackedWidget*>("continueButtonSlot");
        QVERIFY(clickNamed(page(), "continueButton"));
        QCOMPARE(slot->currentWidget()->objectName(), QString("continueButtonSpinner"));
        // The page changes on the server's yes and the lock runs from about then, so the locked
        // checks below have to come within its 200 ms.
        QTRY_COMPARE(page()->objectName(), QString("validateRegister"));
        QVERIFY(c->isBusy());
        // The same button is held across the lock, since the page stays. Its colour has to follow
        // isBusy without the page being switched.
        auto* resend = page()->findChild<KitButton*>("resendButton");
        // Grey while locked; the red checked below means that RESEND works again.
        QCOMPARE(resend->labelColor(), QColor(0xFF3F3F3F));
        // This click must send nothing. The final count of 2 is the first send plus the click
        // after the lock.
        resend->click();
        QCOMPARE(f.requestsTo("/api/v1/public/email/otp"), 1);
        QTRY_VERIFY(!c->isBusy());
        QCOMPARE(resend->labelColor(), QColor(0xFFE11F26));
        resend->click();
        QTRY_COMPARE(f.requestsTo("/api/v1/public/email/otp"), 2);
    }

    // "Back" from a code page ends its lock: the form's "Continue" shows and sends again. A send
    // that failed stays on the form, free at once.
    void backFromTheCodePageShowsContinue() {
        c->loginMode = 1;
        auto fillForm = [this] {
            c->emailInput->setText("rina@x.id");
            c->passwordInput->setText("secret1");
            c->confirmationInput->setText("secret1");
        };
        fillForm();
        QVERIFY(clickNamed(page(), "continueButton"));
        QTRY_COMPARE(page()->objectName(), QString("validateRegister"));
        QVERIFY(c->isBusy());
        QVERIFY(clickNamed(page(), "backButton"));
        QCOMPARE(page()->objectName(), QString("screenRegister"));
        // Fetched after "Back", from the page now showing. Had the lock outlived the code page,
        // the spinner would be the current widget.
        auto* slot = page()->findChild<QStackedWidget*>("continueButtonSlot");
        QCOMPARE(slot->currentWidget()->objectName(), QString("continueButton"));
        // Takes the place of the yes scripted in init, for the next send only until another script
        // follows.
        f.backend->on("POST", "/api/v1/public/email/otp", ScriptedReply::dropped());
        // "Back" has emptied the inputs, and sign-up does not send with an empty e-mail.
        fillForm();
        QVERIFY(clickNamed(page(), "continueButton"));
        QTRY_COMPARE(f.requestsTo("/api/v1/public/email/otp"), 2);
        // The slot can still be used, because a failed send does not leave the page.
        QTRY_COMPARE(slot->currentWidget()->objectName(), QString("continueButton"));
        QCOMPARE(page()->objectName(), QString("screenRegister"));
        QCOMPARE(c->emailInput->text(), QString("rina@x.id"));
        f.backend->onJson("POST", "/api/v1/public/email/otp", {{"status", true}, {"message", "Sent"}, {"data", nullptr}});
        // No refill this time: the failed send has kept the form as it was.
        QVERIFY(clickNamed(page(), "continueButton"));
        QTRY_COMPARE(page()->objectName(), QString("validateRegister"));
        // One request for each "Continue": the first, the dropped one and this one.
        QCOMPARE(f.requestsTo("/api/v1/public/email/otp"), 3);
    }

    void codeFieldWritesTypedCodeAndShakes() {
        // Set by hand, so the code is known and no request is needed to reach the code page.
        c->sentCode = "0481";
        c->registerStep = 1;
        c->loginMode = 1;
        auto* code = page()->findChild<CodeField*>();
        QTest::keyClicks(code->editor(), "04a8");  // only digits are taken
        QCOMPARE(c->typedCode(), QString("048"));
        // Only 048 is in the field, three digits of four, so the check fails and the step stays at
        // 1.
        QVERIFY(clickNamed(page(), "continueButton"));
        QVERIFY(code->isShaking());
        QCOMPARE(c->registerStep(), 1);
        // The failed try has kept 048, so a single 1 completes 0481.
        QTest::keyClicks(code->editor(), "1");
        QCOMPARE(c->typedCode(), QString("0481"));
        // Typing fills typedCode and this input together.
        QCOMPARE(c->registerCodeInput->text(), QString("0481"));
        QVERIFY(clickNamed(page(), "continueButton"));
        QCOMPARE(page()->objectName(), QString("validateReferral"));
    }

    void backClearsTheFields() {
        c->loginMode = 1;
        c->registerStep = 1;
        c->emailInput->setText("a@x.id");
        c->registerCodeInput->setText("12");
        // "Back" empties the form on its way to step 0, unlike the "Sign In" link, which keeps
        // what was typed.
        QVERIFY(clickNamed(page(), "backButton"));
        QCOMPARE(c->registerStep(), 0);
        QCOMPARE(c->emailInput->text(), QString());
        QCOMPARE(c->registerCodeInput->text(), QString());
    }

    void exitEndsTheProgram() {
        // The fixture's desktop counts the request to quit, so the test program itself runs on.
        QVERIFY(clickNamed(page(), "exitButton"));
        QCOMPARE(f.desktop.quits, 1);
    }
};

#include "login_screen_test.moc"
QB_TEST(LoginScreenTest)
