#pragma once
// The reset e-mail page of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class ScreenForgetPasword : public LoginPage {
    Q_OBJECT
public:
    explicit ScreenForgetPasword(LoginController* c, QWidget* parent = nullptr);
};
