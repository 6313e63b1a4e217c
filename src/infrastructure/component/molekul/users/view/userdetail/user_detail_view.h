#pragma once
// The header column of a user's detail page: picture, name, last sign-in, referral, roles,
// upline, energy-data company, downline count, "View Tree" and the company account button.
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class UsersController;

class UserDetailView : public QWidget {
    Q_OBJECT
public:
    explicit UserDetailView(UsersController* controller, QWidget* parent = nullptr);

    // first, middle (when present) and last name joined by blanks; empty without a first name.
    static QString fullName(const QString& first, const QString& middle, const QString& last);
    static QString lastLoginText(const QString& lastLogin);
    static void openRegisterCompany(QPointer<UsersController> controller);
    static void openDeleteCompany(QPointer<UsersController> controller);

private:
    void rebuild();
    QPointer<UsersController> controller_;
    QVBoxLayout* column_ = nullptr;
    bool pending_ = false;
};
