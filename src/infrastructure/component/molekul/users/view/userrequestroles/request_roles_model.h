#pragma once
// The rows of the role-request list over the controller's `listRequestRoles`: the requesting
// user's name and picture, the requested role, and the status badge.
#include "datalayers/models/users/list_user_request_roles_response_model.h"
#include "infrastructure/component/molekul/users/view/userlist/person_row_model.h"

#include <QPointer>

class UsersController;

class RequestRolesModel : public PersonRowModel {
    Q_OBJECT
public:
    explicit RequestRolesModel(QObject* parent = nullptr);

    // Follows the controller's list (resets on every change).
    void bind(UsersController* controller);
    void setRows(QList<users::list_request_roles::Datum> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The status with every "Open" in it shown as "Request".
    static QString badgeText(const QString& status);
    // Yellow for "Open", red for "Canceled" and "Rejected", green for anything else.
    static QRgb badgeColour(const QString& status);

protected:
    QString pictureUrl(int i) const override;

private:
    QList<users::list_request_roles::Datum> rows_;
    QPointer<UsersController> controller_;
};
