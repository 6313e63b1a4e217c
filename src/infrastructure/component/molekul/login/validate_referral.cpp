/*
 * Takes the referral code as the last input before the controller is asked to register the
 * account. The sign-in link leaves the sign-up flow instead, so it resets more than the mode.
 */
#include "infrastructure/component/molekul/login/validate_referral.h"

#include "presentation/login/controllers/login_controller.h"

ValidateReferral::ValidateReferral(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("validateReferral"), parent) {
    addTitle(false);
    addHeading(QStringLiteral("Referral Code Verification"), QStringLiteral("Enter the code sent to colleague"));
    addField(QStringLiteral("Referal Code"), c->referralInput);
    addPrimary(QStringLiteral("Sign Up"), QStringLiteral("signUpButton"), true, [c] { c->registerAccount(); });
    addLinkRow(QStringLiteral("Already have an account?"), QStringLiteral("Sign In"), QStringLiteral("signInLink"), [c] {
        // registerStep goes back to 0 along with the mode, so the sign-up flow does not stay at
        // this step.
        c->clearFields({c->emailInput, c->passwordInput, c->confirmationInput});
        c->loginMode = 0;
        c->registerStep = 0;
    });
}
