#pragma once
// The sign-up code page of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class ValidateRegister : public LoginPage {
    Q_OBJECT
public:
    explicit ValidateRegister(LoginController* c, QWidget* parent = nullptr);
};
