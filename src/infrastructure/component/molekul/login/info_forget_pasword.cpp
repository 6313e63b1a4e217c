/*
 * Lays out the notice shown after a password reset was requested, using the LoginPage builders
 * from top to bottom. Its one action moves the controller to reset step 2.
 */
#include "infrastructure/component/molekul/login/info_forget_pasword.h"

#include "presentation/login/controllers/login_controller.h"
#include "infrastructure/component/organism/global/screen_blank.h"

InfoForgetPasword::InfoForgetPasword(LoginController* c, QWidget* parent) : LoginPage(c, QStringLiteral("infoForgetPasword"), parent) {
    addTitle(false);
    ScreenBlank::Options blank;
    blank.icon = QStringLiteral("assets/icons/ic_forgetpassword_mail.svg");
    blank.iconWidth = 150;
    blank.title = QStringLiteral("Check your email");
    blank.desc = QStringLiteral("New password has been sent to your email address. If you do not receive the email "
                                "within a few minutes, please check your spam box.");
    auto* notice = new ScreenBlank(blank);
    notice->setObjectName(QStringLiteral("checkEmailNotice"));
    notice->setMinimumHeight(300);
    addWidget(notice);
    addGap(20);
    // Not bound to the busy flag, because the action only sets a value and starts no request. The
    // lambda captures the controller rather than the page.
    addPrimary(QStringLiteral("Continue"), QStringLiteral("continueButton"), false, [c] { c->resetStep = 2; });
}
