/*
 * Lays out the page where a new password is entered twice and sent through resetPassword. The
 * length rule sits on the first field and the match rule on the second, which compares against the
 * first field's controller.
 */
#include "infrastructure/component/molekul/login/screen_change_password.h"

#include "presentation/login/controllers/login_controller.h"

ScreenChangePassword::ScreenChangePassword(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("screenChangePassword"), parent) {
    addTitle(false);
    // The address is read once, while the page is built; a later change to emailInput doesn't
    // update this line.
    addHeading(QStringLiteral("Forget Password Verification"), QStringLiteral("Enter the code sent to\n") + c->emailInput->text());
    addField(QStringLiteral("Password"), c->passwordInput, Secret::Password, Check::PasswordLength);
    addField(QStringLiteral("Confirm Password"), c->confirmationInput, Secret::Confirmation, Check::MatchesPassword);
    addPrimary(QStringLiteral("Reset Password"), QStringLiteral("resetPasswordButton"), true, [c] { c->resetPassword(); });
    addLinkRow(QStringLiteral("Remember Password?"), QStringLiteral("Sign In"), QStringLiteral("signInLink"), [c] {
        // Leaving this way drops all typed values and sets both resetStep and loginMode back to 0,
        // so no half-finished reset remains.
        c->clearFields({c->emailInput, c->passwordInput, c->confirmationInput, c->resetCodeInput});
        c->resetStep = 0;
        c->loginMode = 0;
    });
}
