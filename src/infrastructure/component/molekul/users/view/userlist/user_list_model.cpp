#include "infrastructure/component/molekul/users/view/userlist/user_list_model.h"

#include "presentation/users/controllers/users_controller.h"

#include <QUrl>

using users::list_users::Datum;

UserListModel::UserListModel(QObject* parent) : QAbstractListModel(parent) {}

void UserListModel::bind(UsersController* controller) {
    controller_ = controller;
    if (!controller) return;
    controller->listUsers.listen(this, [this] {
        if (controller_) setRows(controller_->listUsers());
    });
    setRows(controller->listUsers());
}

void UserListModel::setRows(QList<Datum> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    pictures_ = QList<Picture>(rows_.size());
    asked_ = QList<bool>(rows_.size(), false);
    endResetModel();
}

int UserListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

UserListModel::Picture UserListModel::picture(int i) const {
    if (i < 0 || i >= rows_.size()) return {};
    if (!asked_[i] && loader_) {
        asked_[i] = true;
        const QString url = rows_[i].picture.value_or(QString());
        if (!url.isEmpty()) {
            // A reset in between makes the answer belong to another row: keep it only for the
            // same address at the same place.
            auto* self = const_cast<UserListModel*>(this);
            loader_(QUrl(url), self, [self, i, url](Picture p) {
                if (i >= self->rows_.size() || self->rows_[i].picture.value_or(QString()) != url) return;
                self->pictures_[i] = std::move(p);
                const QModelIndex at = self->index(i);
                emit self->dataChanged(at, at, {PictureRole});
            });
        }
    }
    return pictures_[i];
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
    case UrlRole: return r.picture.value_or(QString());
    case IdRole: return r.id.value_or(QString());
    default: return {};
    }
}

QString UserListModel::nameLine(const Datum& r) {
    if (!r.firstName) return r.email.value_or(QString()) + u' ';
    QStringList parts{*r.firstName};
    if (r.middleName) parts << *r.middleName;
    parts << r.lastName.value_or(QString());
    return parts.join(u' ');
}

QString UserListModel::roleLine(const Datum& r) {
    return r.roles.isEmpty() ? QString() : r.roles.first().name.value_or(QString());
}

QString UserListModel::badgeText(const Datum& r) {
    if (r.lastLogin) {
        const auto at = qb::parseIsoDateTime(r.lastLogin->toStdString(), true);
        if (at) return at->toUTC().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    return r.status.value_or(QString());
}
