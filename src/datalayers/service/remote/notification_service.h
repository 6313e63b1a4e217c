#pragma once
// The user's notifications: the list (all, or the unread ones) and the read mark.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/notification/user_notification_response_model.h"
#include "platform/call_frame.h"

#include <QCoroTask>
#include <QStringList>

class NotificationService {
public:
    explicit NotificationService(QString urlApps) : urlApps(std::move(urlApps)) {}

    const QString urlApps;

    // `status` is "" for every notification or "Unread".
    QCoro::Task<std::optional<notification::UserNotificationResponseModel>> fetchNotification(const QString& status) const;
    QCoro::Task<std::optional<GlobalResponse>> isReadNotification(const QStringList& ids) const;

private:
    qb::CallFrame frame() const;
};
