/*
 * Asks for the four-place sign-up code and leaves checking and resending it to the controller. The
 * heading copies the address once, while the page is built.
 */
#include "infrastructure/component/molekul/login/validate_register.h"

#include "presentation/login/controllers/login_controller.h"

ValidateRegister::ValidateRegister(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("validateRegister"), parent) {
    addTitle(false);
    addHeading(QStringLiteral("Email Verification"), QStringLiteral("Enter the code sent to\n") + c->emailInput->text());
    addCodeField(4, c->registerCodeInput, c->registerCodeShake);
    addResendRow([c] { c->resendRegisterCode(); });
    addPrimary(QStringLiteral("Continue"), QStringLiteral("continueButton"), false, [c] { c->checkOTP(); });
    addSecondary(QStringLiteral("Back"), QStringLiteral("backButton"), [c] {
        // Back empties the typed code along with the form and releases the code lock before
        // registerStep returns to 0.
        c->clearFields({c->emailInput, c->passwordInput, c->confirmationInput, c->registerCodeInput});
        c->releaseCodeLock();
        c->registerStep = 0;
    });
}
