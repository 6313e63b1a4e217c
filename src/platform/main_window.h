#pragma once
// The one frameless main window: a page host for the navigator and an overlay layer above it for
// dialogs and snackbars.
#include <QWidget>

class QStackedWidget;

namespace qb {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 1024;
    static constexpr int kMinHeight = 700;

    explicit MainWindow(QWidget* parent = nullptr);
    QStackedWidget* pages() const { return pages_; }
    QWidget* overlay() const { return overlay_; }
    // Size, minimum, centring and title, then shown.
    void setUpAndShow();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStackedWidget* pages_;
    QWidget* overlay_;
};

}  // namespace qb
