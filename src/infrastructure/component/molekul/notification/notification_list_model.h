#pragma once
// The held notifications of a holder as a list model, reset whenever the holder's list changes.
#include "datalayers/models/notification/user_notification_response_model.h"

#include <QAbstractListModel>
#include <QPointer>

#include "presentation/notification/controllers/notification_holder.h"

class NotificationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ElementRole = Qt::UserRole + 1, TitleRole, BodyRole, AgeRole };

    explicit NotificationListModel(NotificationHolder* holder, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const notification::DataElement* at(int row) const;

private:
    QPointer<NotificationHolder> holder_;
};

Q_DECLARE_METATYPE(notification::DataElement)
