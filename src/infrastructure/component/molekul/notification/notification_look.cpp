/*
 * Picks the background and the info icon from the read status; both go through isRead(), so a
 * missing status counts as unread and gets the red icon on a 10% red ground.
 */
#include "infrastructure/component/molekul/notification/notification_look.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"

QColor NotificationLook::background(const std::optional<QString>& status) {
    return isRead(status) ? QColor(Qt::transparent) : KitColor::withOpacity(KitColor::brandRed, 0.10);
}

QPixmap NotificationLook::icon(const std::optional<QString>& status, qreal dpr) {
    if (isRead(status)) return Assets::svg(kInfoIcon, kIconWidth, std::nullopt, dpr);
    return Assets::svg(kInfoIcon, kIconWidth, KitColor::argb(KitColor::brandRed), dpr);
}
