#pragma once
// The bell's popup: a layer over the window that closes on a click outside (or Escape), holding
// the bubble with the first five notifications and "See More", or the empty notice.
#include <QPointer>
#include <QWidget>

#include "presentation/home/controllers/home_controller.h"
class PopupNotificationEntry;
class QAbstractButton;
class QScrollArea;

class NotificationPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 350;
    static constexpr int kShown = 5;
    // 70 for none, 200 for one, 320 for two, 380 for three or more.
    static int heightFor(qsizetype count);

    // Opens the popup below `anchor` (the bell button), offset as the app-bar menus are.
    static NotificationPopup* open(QWidget* anchor, HomeController* home);
    static NotificationPopup* current();

    QWidget* panel() const { return panel_; }
    QList<PopupNotificationEntry*> entries() const { return entries_; }
    QAbstractButton* seeMore() const { return seeMore_; }
    void dismiss();
    // Closes the popup, then runs the tap steps of entry `i` on the home controller.
    void choose(int i);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    NotificationPopup(QWidget* window, HomeController* home);
    QPointer<HomeController> home_;
    QWidget* panel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QList<PopupNotificationEntry*> entries_;
    QAbstractButton* seeMore_ = nullptr;
};
