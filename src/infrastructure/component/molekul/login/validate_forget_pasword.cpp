/*
 * Asks for the five-place reset code and leaves checking and resending it to the controller. Back
 * empties the form fields, releases the code lock and then sets resetStep to 0.
 */
#include "infrastructure/component/molekul/login/validate_forget_pasword.h"

#include "presentation/login/controllers/login_controller.h"

ValidateForgetPasword::ValidateForgetPasword(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("validateForgetPasword"), parent) {
    addTitle(false);
    // The address is read once, while the page is built; later edits to emailInput do not change
    // this heading.
    addHeading(QStringLiteral("Forgot Password Verification"), QStringLiteral("Enter the code sent to\n") + c->emailInput->text());
    addCodeField(5, c->resetCodeInput, c->resetCodeShake);
    addResendRow([c] { c->resendResetCode(); });
    addPrimary(QStringLiteral("Continue"), QStringLiteral("continueButton"), false, [c] { c->checkOTPForgetPassword(); });
    addSecondary(QStringLiteral("Back"), QStringLiteral("backButton"), [c] {
        c->clearFields({c->emailInput, c->passwordInput, c->confirmationInput});
        c->releaseCodeLock();
        c->resetStep = 0;
    });
}
