/*
 * Lays out the sign-in page and links it to the rest of the login flow. Going elsewhere means
 * setting loginMode: 1 for sign-up, 2 for the forgotten password.
 */
#include "infrastructure/component/molekul/login/screen_login.h"

#include "presentation/login/controllers/login_controller.h"
#include "platform/desktop.h"

ScreenLogin::ScreenLogin(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("screenLogin"), parent) {
    addTitle(true);
    addField(QStringLiteral("Email"), c->emailInput);
    // No length check here, so a short password still passes this field's validator.
    addField(QStringLiteral("Password"), c->passwordInput, Secret::Password);
    // Unlike the sign-up link, this one clears nothing, so an e-mail already typed stays in the
    // shared controller for the reset page.
    addLinkRow(QString(), QStringLiteral("Forgot Password?"), QStringLiteral("forgotPasswordButton"),
               [c] { c->loginMode = 2; }, Qt::AlignRight);
    addPrimary(QStringLiteral("Sign In"), QStringLiteral("signInButton"), true, [c] { c->signInPressed(); });
    addSecondary(QStringLiteral("Exit"), QStringLiteral("exitButton"), [] { qb::Desktop::instance().quit(); });
    addLinkRow(QStringLiteral("Don’t have an account yet?"), QStringLiteral("Sign Up"), QStringLiteral("signUpButton"), [c] {
        c->loginMode = 1;
        c->clearFields({c->emailInput, c->passwordInput, c->confirmationInput, c->resetCodeInput});
    });
}
