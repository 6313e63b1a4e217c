/*
 * Puts the bell button and its unread badge in one fixed-size widget bound to the shared home
 * controller, which is looked up once, at construction. Changes to the unread count or the list
 * run rebuild(), which sets the badge's count, size and place. A click hands the bell to
 * NotificationPopup::open() as the anchor.
 */
#include "infrastructure/component/organism/notification/popup_appbar_notification.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/molekul/notification/notification_badge.h"
#include "infrastructure/component/organism/notification/notification_popup.h"
#include "presentation/home/controllers/home_controller.h"

#include <QToolButton>

namespace {
constexpr int kButton = 40;
constexpr int kIcon = 25;
}  // namespace

PopupAppbarNotification::PopupAppbarNotification(QWidget* parent) : QWidget(parent), home_(HomeController::shared()) {
    setObjectName(QStringLiteral("popupAppbarNotification"));
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("notificationBell"));
    button_->setAutoRaise(true);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setFixedSize(kButton, kButton);
    button_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_notification_badge.svg"), kIcon, QColor(Qt::white), 2.0)));
    button_->setIconSize(QSize(kIcon, kIcon));
    button_->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:20px}QToolButton:hover{background:rgba(255,255,255,30)}"));
    connect(button_, &QToolButton::clicked, this, [this] { openPopup(); });

    badge_ = new NotificationBadge(this);
    // Room to the right and above the button for the badge on its corner.
    const QSize b = badge_->sizeHint();
    setFixedSize(kButton + b.width() / 2, kButton);
    button_->move(0, 0);

    if (home_) {
        home_->unreadCount.listen(this, [this] { rebuild(); });
        home_->notifications.listen(this, [this] { rebuild(); });
    }
    rebuild();
}

void PopupAppbarNotification::rebuild() {
    // Without a controller the count is 0, and openPopup() returns nullptr, since open() refuses a
    // null controller.
    badge_->setCount(home_ ? home_->unreadCount() : 0);
    badge_->resize(badge_->sizeHint());
    // The width was fixed at 40 plus half the first badge. A badge 18 wide gives 49, so it sits at
    // x 31 to 49, centred on the button's right edge. A wider count grows to the left, over the
    // bell.
    badge_->move(width() - badge_->width(), 0);
    badge_->raise();
}

NotificationPopup* PopupAppbarNotification::openPopup() {
    return NotificationPopup::open(button_, home_);
}
