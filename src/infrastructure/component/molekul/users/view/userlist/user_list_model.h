#pragma once
// The rows of the user list as a Qt model over the controller's `listUsers`, with the texts a
// row shows and each row's avatar picture once it has loaded.
#include "datalayers/models/users/list_users_response_model.h"

#include <QAbstractListModel>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

class UsersController;

class UserListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, RoleNameRole, BadgeTextRole, InactiveRole, PictureRole, UrlRole, IdRole };

    using Picture = std::shared_ptr<const QImage>;
    // Fetches a picture; `done` gets null when it failed. Calls after `context` is gone are dropped.
    using PictureLoader = std::function<void(const QUrl&, QObject* context, std::function<void(Picture)> done)>;

    explicit UserListModel(QObject* parent = nullptr);

    // Follows the controller's list (resets on every change).
    void bind(UsersController* controller);
    // Shows these rows (the benchmark and tests feed rows directly).
    void setRows(QList<users::list_users::Datum> rows);
    void setPictureLoader(PictureLoader loader) { loader_ = std::move(loader); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const users::list_users::Datum& row(int i) const { return rows_.at(i); }
    // The picture of row `i` (null until loaded, or when it failed); asks for it once.
    Picture picture(int i) const;

    // "first middle last" (the middle name only when present), or the e-mail and one blank
    // when there is no first name.
    static QString nameLine(const users::list_users::Datum& row);
    // The first role's name, empty without roles.
    static QString roleLine(const users::list_users::Datum& row);
    // The last login as "dd/MM/yyyy HH:mm", or the status without a readable last login.
    static QString badgeText(const users::list_users::Datum& row);

private:
    QList<users::list_users::Datum> rows_;
    mutable QList<Picture> pictures_;
    mutable QList<bool> asked_;
    PictureLoader loader_;
    QPointer<UsersController> controller_;
};
