/*
 * Puts the notification list into the page frame and hands it the registered controller, which
 * does the loading and filtering.
 */
#include "presentation/notification/notification_screen.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/notification/organism_notification.h"
#include "platform/registry.h"
#include "presentation/notification/controllers/notification_controller.h"

#include <QVBoxLayout>

NotificationScreen::NotificationScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationScreen"));
    // Looked up, not created here; the QPointer member turns null if the controller is destroyed
    // before the page.
    controller_ = qb::Registry::instance().find<NotificationController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Notification")});
    column->addWidget(new OrganismNotification(controller_), 1);
}
