#pragma once
// What the notification page and the home controller share: the held list, the ids of the next
// read mark, the refresh and the read mark. Each holder refreshes only itself.
#include "datalayers/service/remote/notification_service.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

#include <QCoroTask>

#include <memory>


class NotificationHolder : public qb::Controller {
    Q_OBJECT
public:
    using qb::Controller::Controller;
    ~NotificationHolder() override;

    qb::RxList<notification::DataElement> notifications;
    // The one id of the tap in progress.
    qb::RxList<QString> readIds;

    QCoro::Task<> fetchNotification();
    QCoro::Task<> isReadNotification();

    NotificationService* notificationService() const { return _notificationService; }

protected:
    // The `q_status` value of this holder's refresh.
    virtual QString refreshStatus() const = 0;
    // Runs after `notifications` took a new list.
    virtual void tookNotifications() {}

    NotificationService* _notificationService = nullptr;
    // A read mark reloads the list while an earlier load may still be under way.
    qb::LatestLoad loads_;
    // The holder's own loads and read marks: their replies are dropped once it is gone.
    qb::Lifetime life_;
    // Set when the holder made a service of its own rather than taking a registered one.
    std::unique_ptr<NotificationService> ownedService_;
};
