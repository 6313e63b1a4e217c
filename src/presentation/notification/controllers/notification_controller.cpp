/*
 * Gives the shared holder its own service, starts the first load and switches the list's filter.
 */
#include "presentation/notification/controllers/notification_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/notification_service.h"

void NotificationController::onInit() {
    ownedService_ = std::make_unique<NotificationService>(ConfigEnvironments::getEnvironments().value("urlApps"));
    _notificationService = ownedService_.get();
    // Must follow the assignment of `_notificationService`: the fetch returns at once while that
    // pointer is null.
    fetchNotification();
}

QCoro::Task<> NotificationController::toggleUnread() {
    statusFilter = statusFilter().isEmpty() ? QStringLiteral("Unread") : QString();
    co_await fetchNotification();  // unguarded: the last step, nothing follows
}
