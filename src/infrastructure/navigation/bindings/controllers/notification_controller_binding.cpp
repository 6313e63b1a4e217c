/*
 * Registers NotificationController for "/notification" by calling the registry directly, without
 * the LazyBinding template.
 */
#include "infrastructure/navigation/bindings/controllers/notification_controller_binding.h"

#include "platform/registry.h"
#include "presentation/notification/controllers/notification_controller.h"

void NotificationControllerBinding::dependencies() {
    qb::Registry::instance().lazyPut<NotificationController>();
}
