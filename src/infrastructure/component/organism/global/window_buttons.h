#pragma once
// The program's own title bar: the maker's mark and the title as drag areas (drag moves the
// window, a double click maximises or restores it), then minimise, maximise or restore, close.
#include <QWidget>

class QToolButton;

class WindowButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 32;
    explicit WindowButtons(QWidget* parent = nullptr);
    QToolButton* minimizeButton() const { return min_; }
    QToolButton* maximizeButton() const { return max_; }
    QToolButton* closeButton() const { return close_; }
    // Whether the middle button restores (the window is maximised).
    bool showsRestore() const { return restore_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void toggleMaximized();
    void refreshMaxButton();
    QToolButton* min_;
    QToolButton* max_;
    QToolButton* close_;
    QWidget* logoArea_;
    QWidget* titleArea_;
    bool restore_ = false;
    QPoint dragOffset_;
    bool manualDrag_ = false;
};
