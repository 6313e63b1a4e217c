#pragma once
// The bell of every app bar: the unread count on its corner and, when pressed, the popup of the
// first notifications of the shared home controller.
#include <QPointer>
#include <QWidget>

#include "presentation/home/controllers/home_controller.h"
class NotificationBadge;
class NotificationPopup;
class QToolButton;

class PopupAppbarNotification : public QWidget {
    Q_OBJECT
public:
    explicit PopupAppbarNotification(QWidget* parent = nullptr);
    QToolButton* button() const { return button_; }
    NotificationBadge* badge() const { return badge_; }
    HomeController* controller() const { return home_; }
    NotificationPopup* openPopup();

private:
    void rebuild();
    QPointer<HomeController> home_;
    QToolButton* button_;
    NotificationBadge* badge_;
};
