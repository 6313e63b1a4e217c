/*
 * Lays out the first page of the password reset: one e-mail field and a button that calls
 * sendResetCode, replaced by a spinner while the controller is busy.
 */
#include "infrastructure/component/molekul/login/screen_forget_pasword.h"

#include "presentation/login/controllers/login_controller.h"

ScreenForgetPasword::ScreenForgetPasword(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("screenForgetPasword"), parent) {
    addTitle(false);
    addHeading(QStringLiteral("Forgot Password"), QStringLiteral("Please enter your email address"));
    addField(QStringLiteral("Email"), c->emailInput);
    addPrimary(QStringLiteral("Continue"), QStringLiteral("continueButton"), true, [c] { c->sendResetCode(); });
    addLinkRow(QStringLiteral("Remember Password?"), QStringLiteral("Sign In"), QStringLiteral("signInLink"), [c] {
        // Clears the shared inputs before switching, so the sign-in page doesn't show what was
        // typed here.
        c->clearFields({c->emailInput, c->passwordInput, c->confirmationInput, c->resetCodeInput});
        c->loginMode = 0;
    });
}
