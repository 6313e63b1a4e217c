#pragma once
// The reset notice page of the login page.
#include "infrastructure/component/molekul/login/login_page.h"

class InfoForgetPasword : public LoginPage {
    Q_OBJECT
public:
    explicit InfoForgetPasword(LoginController* c, QWidget* parent = nullptr);
};
