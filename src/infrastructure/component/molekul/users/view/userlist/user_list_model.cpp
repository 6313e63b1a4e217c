/*
 * Turns the controller's user list into rows. Binding takes the present list and then every change
 * of it, each time swapping the whole set in one model reset, and the texts, badge and id are
 * worked out from the stored record when a view asks. Pictures are left to the base class, which
 * gets the address of a row from here.
 */
#include "infrastructure/component/molekul/users/view/userlist/user_list_model.h"

#include "infrastructure/component/ion/color.h"
#include "presentation/users/controllers/users_controller.h"

using users::list_users::Datum;

UserListModel::UserListModel(QObject* parent) : PersonRowModel(parent) {}

void UserListModel::bind(UsersController* controller) {
    controller_ = controller;
    if (!controller) return;
    controller->listUsers.listen(this, [this] {
        if (controller_) setRows(controller_->listUsers());
    });
    setRows(controller->listUsers());
}

void UserListModel::setRows(QList<Datum> rows) {
    // The rows are replaced before the pictures are reset, because the new count comes from them.
    // Both happen inside the reset, so no view sees rows and pictures of different lengths.
    beginResetModel();
    rows_ = std::move(rows);
    resetPictures(int(rows_.size()));
    endResetModel();
}

int UserListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QString UserListModel::pictureUrl(int i) const {
    return i >= 0 && i < rows_.size() ? rows_[i].picture.value_or(QString()) : QString();
}

QVariant UserListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Datum& r = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return nameLine(r);
    case RoleNameRole: return roleLine(r);
    case BadgeTextRole: return badgeText(r);
    case InactiveRole: return r.status == QStringLiteral("Inactive");
    case BadgeColourRole:
        // A missing status does not equal "Inactive", so such a user gets the green badge.
        return QVariant::fromValue(r.status == QStringLiteral("Inactive") ? KitColor::failedRed : KitColor::successGreen);
    case UrlRole: return r.picture.value_or(QString());
    case IdRole: return r.id.value_or(QString());
    default: return {};
    }
}

QString UserListModel::nameLine(const Datum& r) {
    return PersonRowModel::nameLine(r.firstName, r.middleName, r.lastName, r.email);
}

QString UserListModel::roleLine(const Datum& r) {
    return r.roles.isEmpty() ? QString() : r.roles.first().name.value_or(QString());
}

QString UserListModel::badgeText(const Datum& r) {
    if (r.lastLogin) {
        const auto at = qb::parseIsoDateTime(r.lastLogin->toStdString(), true);
        // The time shown is UTC, not local time. A last login that cannot be parsed falls through
        // to the status.
        if (at) return at->toUTC().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    return r.status.value_or(QString());
}
