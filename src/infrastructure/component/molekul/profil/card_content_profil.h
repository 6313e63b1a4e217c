#pragma once
// The tab card of the own profile: "Address", "Skills", "Upgrade Request" and "Network" over
// the chosen tab's content. The content is built anew each time its tab is chosen (also the
// tab already shown) and once a resize has settled; each build starts the tab's load.
#include <QPointer>
#include <QWidget>

class ProfileController;
class QTabBar;
class QTimer;
class QVBoxLayout;

class CardContentProfil : public QWidget {
    Q_OBJECT
public:
    explicit CardContentProfil(ProfileController* controller, QWidget* parent = nullptr);
    QTabBar* tabBar() const { return bar_; }
    QWidget* current() const { return current_; }

    // How long a resize must rest before the shown tab is built again (tests shorten it).
    static void setResizeSettleMs(int ms);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void build(int index);
    QPointer<ProfileController> controller_;
    QTabBar* bar_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
    QTimer* settle_ = nullptr;
    bool shown_ = false;
};
