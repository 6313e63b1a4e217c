#pragma once
// The new-password page of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class ScreenChangePassword : public LoginPage {
    Q_OBJECT
public:
    explicit ScreenChangePassword(LoginController* c, QWidget* parent = nullptr);
};
