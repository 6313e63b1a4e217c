#pragma once
// The login page's body: the logo pane on the left and, on the right, the page that the
// controller's mode and step choose (the logo pane alone when they choose none).
#include <QPointer>
#include <QWidget>

class LoginController;
class QLabel;

class OrganismLogin : public QWidget {
    Q_OBJECT
public:
    explicit OrganismLogin(LoginController* c, QWidget* parent = nullptr);
    // The page for a mode and step, or nothing for a combination outside the table.
    static QWidget* pageFor(LoginController* c, int loginMode, int registerStep, int resetStep);
    QWidget* logoPane() const { return logo_; }
    QWidget* page() const { return page_; }

private:
    void rebuild();
    LoginController* c_;
    QWidget* logo_;
    QWidget* right_;
    QPointer<QWidget> page_;
};
