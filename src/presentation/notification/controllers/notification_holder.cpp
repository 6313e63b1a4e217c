/*
 * Loads the notification list and sends read marks; a successful mark ends in a new load, so the
 * list is refilled from the server. A failed reply leaves the list as it was.
 */
#include "presentation/notification/controllers/notification_holder.h"

#include "datalayers/service/remote/notification_service.h"

#include <QPointer>

NotificationHolder::~NotificationHolder() = default;

QCoro::Task<> NotificationHolder::fetchNotification() {
    if (!_notificationService) co_return;
    QPointer<NotificationHolder> self(this);
    const int ticket = loads_.begin();
    auto reply = co_await _notificationService->fetchNotification(refreshStatus());
    // `self` is tested first because `loads_` is gone with the holder. If load 2 began meanwhile,
    // load 1's late reply is dropped.
    if (!self || !loads_.isLatest(ticket)) co_return;
    if (!reply || reply->status != true) co_return;
    notifications.assign(reply->data ? reply->data->datas : QList<notification::DataElement>{});
    tookNotifications();
}

QCoro::Task<> NotificationHolder::isReadNotification() {
    if (!_notificationService) co_return;
    const qb::OwnTicket life = life_.ticket();
    auto reply = co_await _notificationService->isReadNotification(readIds.value());
    if (!life.lives() || !reply || reply->status != true) co_return;
    co_await fetchNotification();  // unguarded: the last step, nothing follows
}
