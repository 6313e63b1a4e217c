#pragma once
// The notification page's holder: all notifications, or only the unread ones.
#include "presentation/notification/controllers/notification_holder.h"

class NotificationController : public NotificationHolder {
    Q_OBJECT
public:
    using NotificationHolder::NotificationHolder;

    // "" asks for every notification, "Unread" for the unread ones.
    qb::Rx<QString> statusFilter;

    void onInit() override;
    // The page's filter button: to "Unread" and back, then a refresh.
    QCoro::Task<> toggleUnread();

protected:
    QString refreshStatus() const override { return statusFilter(); }
};
