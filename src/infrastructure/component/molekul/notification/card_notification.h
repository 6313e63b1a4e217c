#pragma once
// The notification page's list: one card per held notification, in the order received. The
// cards are painted by a delegate, so long lists stay light.
#include <QListView>
#include <QPointer>

#include "presentation/notification/controllers/notification_controller.h"
class NotificationListModel;

class CardNotification : public QListView {
    Q_OBJECT
public:
    static constexpr int kMargin = 8;
    static constexpr int kCardHeight = 110;
    static constexpr int kPadding = 20;

    explicit CardNotification(NotificationController* controller, QWidget* parent = nullptr);
    NotificationListModel* notificationModel() const { return model_; }
    // Runs the tap steps of the card in `row` with the page controller.
    void tap(int row);

private:
    QPointer<NotificationController> controller_;
    NotificationListModel* model_;
};
