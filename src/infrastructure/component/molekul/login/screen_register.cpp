/*
 * Builds the sign-up form by adding its parts in display order through the LoginPage helpers. The
 * fields work on the controller's own inputs, and the page only calls back: Continue asks for a
 * register code, Sign In sets loginMode to 0.
 */
#include "infrastructure/component/molekul/login/screen_register.h"

#include "presentation/login/controllers/login_controller.h"

ScreenRegister::ScreenRegister(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("screenRegister"), parent) {
    addTitle(false);
    addField(QStringLiteral("Email"), c->emailInput);
    addField(QStringLiteral("Password"), c->passwordInput, Secret::Password, Check::PasswordLength);
    addField(QStringLiteral("Confirm Password"), c->confirmationInput, Secret::Confirmation, Check::MatchesPassword);
    addPrimary(QStringLiteral("Continue"), QStringLiteral("continueButton"), true, [c] { c->sendRegisterCode(); });
    addLinkRow(QStringLiteral("Already have an account?"), QStringLiteral("Sign In"), QStringLiteral("signInLink"),
               [c] { c->loginMode = 0; });
}
