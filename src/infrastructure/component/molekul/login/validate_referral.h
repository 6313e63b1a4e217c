#pragma once
// The referral code page of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class ValidateReferral : public LoginPage {
    Q_OBJECT
public:
    explicit ValidateReferral(LoginController* c, QWidget* parent = nullptr);
};
