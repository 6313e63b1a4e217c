#pragma once
// The header column of a role request's page: the requesting user's picture and name, the
// referral code and the requested role.
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class UsersController;

class RequestRolesDetailView : public QWidget {
    Q_OBJECT
public:
    explicit RequestRolesDetailView(UsersController* controller, QWidget* parent = nullptr);

    // Empty without a first name; "first last " (with the trailing blank) without a middle name;
    // otherwise "first middle last".
    static QString headerName(const std::optional<QString>& first, const std::optional<QString>& middle,
                              const std::optional<QString>& last);

private:
    void rebuild();
    QPointer<UsersController> controller_;
    QVBoxLayout* column_ = nullptr;
};
