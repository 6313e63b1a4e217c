#pragma once
// The reset code page of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class ValidateForgetPasword : public LoginPage {
    Q_OBJECT
public:
    explicit ValidateForgetPasword(LoginController* c, QWidget* parent = nullptr);
};
