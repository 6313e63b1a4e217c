#pragma once
// The sign-up form of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class ScreenRegister : public LoginPage {
    Q_OBJECT
public:
    explicit ScreenRegister(LoginController* c, QWidget* parent = nullptr);
};
