#include "presentation/notification/notification_screen.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/notification/organism_notification.h"
#include "platform/registry.h"
#include "presentation/notification/controllers/notification_controller.h"

#include <QVBoxLayout>

NotificationScreen::NotificationScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationScreen"));
    controller_ = qb::Registry::instance().find<NotificationController>();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::white));
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new GlobalAppBar({.title = QStringLiteral("Notification")}));
    column->addWidget(new OrganismNotification(controller_), 1);
}
