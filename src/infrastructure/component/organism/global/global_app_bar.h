#pragma once
// The header of the main screens: the title bar over an app bar with the back arrow, the page
// title, the notification bell, an optional page control and the account menu.
#include <QWidget>

#include <functional>
#include <optional>

class PopupAppbarGlobal;
class QLabel;
class QToolButton;
class WindowButtons;

class GlobalAppBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> title;
        std::optional<bool> isLoading;
        QWidget* action = nullptr;
    };
    // The bell menu comes from the notifications feature.
    using BellFactory = std::function<QWidget*(QWidget* parent)>;
    static void setBellFactory(BellFactory factory);

    explicit GlobalAppBar(QWidget* parent = nullptr);
    explicit GlobalAppBar(Options o, QWidget* parent = nullptr);
    void setLoading(bool loading) { loading_ = loading; }
    bool isLoading() const { return loading_; }
    QToolButton* backButton() const { return back_; }
    QLabel* titleLabel() const { return title_; }
    WindowButtons* windowButtons() const { return buttons_; }
    PopupAppbarGlobal* accountMenu() const { return account_; }
    QWidget* bell() const { return bell_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    WindowButtons* buttons_;
    QToolButton* back_;
    QLabel* title_;
    QWidget* bell_ = nullptr;
    PopupAppbarGlobal* account_;
    bool loading_ = false;
};
