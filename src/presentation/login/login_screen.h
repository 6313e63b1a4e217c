#pragma once
// The page of "/login": the brand red filled by OrganismLogin.
#include <QWidget>

class LoginController;
class OrganismLogin;

class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);
    LoginController* controller() const { return controller_; }
    OrganismLogin* organism() const { return organism_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LoginController* controller_;
    OrganismLogin* organism_;
};
