/*
 * Offers a holder's notifications to item views. Rows are read straight from the holder and no
 * copy is kept, so a change of its list is passed on as a full reset, after which the views ask
 * for everything again.
 */
#include "infrastructure/component/molekul/notification/notification_list_model.h"

#include "infrastructure/component/molekul/notification/notification_age.h"
#include "presentation/notification/controllers/notification_holder.h"

NotificationListModel::NotificationListModel(NotificationHolder* holder, QObject* parent)
    : QAbstractListModel(parent), holder_(holder) {
    if (holder_)
        holder_->notifications.listen(this, [this] {
            beginResetModel();
            endResetModel();
        });
}

int NotificationListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no children; without a holder the model is empty.
    if (parent.isValid() || !holder_) return 0;
    return int(holder_->notifications.size());
}

const notification::DataElement* NotificationListModel::at(int row) const {
    if (!holder_ || row < 0 || row >= holder_->notifications.size()) return nullptr;
    // Points at the holder's own element, so don't keep it across a change of the list.
    return &holder_->notifications.at(row);
}

QVariant NotificationListModel::data(const QModelIndex& index, int role) const {
    const notification::DataElement* n = at(index.row());
    if (!n) return {};
    switch (role) {
    case ElementRole: return QVariant::fromValue(*n);
    case Qt::DisplayRole:
    // The dash stays when a part is missing: category "Info" without a title gives "Info - ".
    case TitleRole: return n->category.value_or(QString()) + QStringLiteral(" - ") + n->title.value_or(QString());
    // Line breaks are dropped without a space in their place, so "a\nb" becomes "ab".
    case BodyRole: return n->body.value_or(QString()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    case AgeRole: return NotificationAge::label(n->createdAt.value_or(QString()));
    default: return {};
    }
}
