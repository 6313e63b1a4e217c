#pragma once
// The index bar's column of letters and its touch handling: a press sends "down", a vertical
// drag "update" on every change of letter and "end" when lifted, a press without a drag
// "cancel".
#include <QWidget>

#include "infrastructure/component/extentions/azlistview/index_bar_drag_details.h"

class BaseIndexBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList data;
        int width = 30;
        int itemHeight = 16;
        IndexBarOptions look;
        IndexBarDragNotifier* notifier = nullptr;
    };
    explicit BaseIndexBar(Options o, QWidget* parent = nullptr);

    // The letter index at `y` within the bar: truncated toward zero, capped at the last letter;
    // -1 when it is negative or the bar has no letter height to divide by.
    int indexAt(qreal y) const;
    int lastIndex() const { return lastIndex_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void send(int action);

    Options o_;
    int lastIndex_ = -1;
    bool pressed_ = false;
    bool dragging_ = false;
    qreal pressY_ = 0;
};
