#pragma once
// The page of "/notification": every notification, or only the unread ones, as cards.
#include <QPointer>
#include <QWidget>

#include "presentation/notification/controllers/notification_controller.h"

class NotificationScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotificationScreen(QWidget* parent = nullptr);
    NotificationController* controller() const { return controller_; }

private:
    QPointer<NotificationController> controller_;
};
