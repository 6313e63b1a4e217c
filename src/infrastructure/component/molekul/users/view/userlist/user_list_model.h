#pragma once
// The rows of the user list as a Qt model over the controller's `listUsers`: the texts a row
// shows, its badge red for an inactive user and green otherwise.
#include "datalayers/models/users/list_users_response_model.h"
#include "infrastructure/component/molekul/users/view/userlist/person_row_model.h"

#include <QPointer>

class UsersController;

class UserListModel : public PersonRowModel {
    Q_OBJECT
public:
    explicit UserListModel(QObject* parent = nullptr);

    // Follows the controller's list (resets on every change).
    void bind(UsersController* controller);
    // Shows these rows (the benchmark and tests feed rows directly).
    void setRows(QList<users::list_users::Datum> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const users::list_users::Datum& row(int i) const { return rows_.at(i); }

    static QString nameLine(const users::list_users::Datum& row);
    // The first role's name, empty without roles.
    static QString roleLine(const users::list_users::Datum& row);
    // The last login as "dd/MM/yyyy HH:mm", or the status without a readable last login.
    static QString badgeText(const users::list_users::Datum& row);

protected:
    QString pictureUrl(int i) const override;

private:
    QList<users::list_users::Datum> rows_;
    QPointer<UsersController> controller_;
};
