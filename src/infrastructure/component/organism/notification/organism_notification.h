/*
 * Keeps pointers to the header row and its parts, so that a change in the controller can update
 * the header without rebuilding the page.
 */
#pragma once
// The notification page's body: the count with the unread filter button, over the cards.
#include <QPointer>
#include <QWidget>

class CardNotification;
#include "presentation/notification/controllers/notification_controller.h"
class QLabel;
class TextButtonVeltaro;

class OrganismNotification : public QWidget {
    Q_OBJECT
public:
    explicit OrganismNotification(NotificationController* controller, QWidget* parent = nullptr);
    QLabel* countLabel() const { return count_; }
    // Good only until the next header rebuild, which replaces the button; fetch it again rather
    // than storing it.
    TextButtonVeltaro* filterButton() const { return filter_; }
    CardNotification* cards() const { return cards_; }

private:
    void rebuildHeader();
    QPointer<NotificationController> controller_;
    QLabel* count_;
    TextButtonVeltaro* filter_ = nullptr;
    CardNotification* cards_;
    class QHBoxLayout* header_;
};
