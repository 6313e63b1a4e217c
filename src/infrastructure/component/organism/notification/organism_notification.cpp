/*
 * Lays out the notification page as a header row above the stretching cards. The constructor makes
 * the count label and the cards once, while rebuildHeader() refreshes the count and replaces the
 * filter button when the notifications or the status filter change. The cards get the controller
 * themselves and are not touched by a header rebuild.
 */
#include "infrastructure/component/organism/notification/organism_notification.h"

#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/notification/card_notification.h"
#include "presentation/notification/controllers/notification_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OrganismNotification::OrganismNotification(NotificationController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("OrganismNotification"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);

    header_ = new QHBoxLayout;
    count_ = new KitLabel;
    count_->setObjectName(QStringLiteral("notificationCount"));
    headingB1.copyWith(KitColor::themeText).applyTo(count_);
    header_->addWidget(count_);
    header_->addStretch();
    column->addLayout(header_);

    cards_ = new CardNotification(controller);
    column->addWidget(cards_, 1);

    if (controller_) {
        controller_->notifications.listen(this, [this] { rebuildHeader(); });
        controller_->statusFilter.listen(this, [this] { rebuildHeader(); });
    }
    // Fills the header for the first time, and is the only fill when there is no controller: the
    // count is then 0 and the button red.
    rebuildHeader();
}

void OrganismNotification::rebuildHeader() {
    const qsizetype held = controller_ ? controller_->notifications.size() : 0;
    count_->setText(QStringLiteral("Notification (%1)").arg(held));
    // The button's colour follows the filter: red while every notification is listed.
    const bool all = !controller_ || controller_->statusFilter().isEmpty();
    delete filter_;
    filter_ = new TextButtonVeltaro(
        {.text = QStringLiteral("Unread Notification"),
         .textStyle = headingB4.copyWith(all ? KitColor::brandRed : KitColor::darkText),
         .onPressed = [c = controller_] {
             // The lambda holds its own QPointer copy, so a click after the controller is gone
             // does nothing.
             if (c) c->toggleUnread();
         }});
    filter_->setObjectName(QStringLiteral("unreadFilterButton"));
    // Added after the label and the stretch, so each new button lands at the right end of the row.
    header_->addWidget(filter_);
}
