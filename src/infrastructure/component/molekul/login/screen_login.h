#pragma once
// The sign-in page of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class ScreenLogin : public LoginPage {
    Q_OBJECT
public:
    explicit ScreenLogin(LoginController* c, QWidget* parent = nullptr);
};
