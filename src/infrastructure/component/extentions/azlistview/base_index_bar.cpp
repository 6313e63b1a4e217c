/*
 * Draws a column of equally high letters and turns mouse input into index events. A press sends
 * the letter under the pointer at once; moves count only after the pointer has travelled the
 * platform's drag distance, and then only when the letter changes; the release closes the
 * sequence. Events are built from the last letter hit, so that index must be updated before
 * sending.
 */
#include "infrastructure/component/extentions/azlistview/base_index_bar.h"

#include "infrastructure/component/ion/text.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

BaseIndexBar::BaseIndexBar(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("baseIndexBar"));
    setFixedSize(sizeHint());
}

QSize BaseIndexBar::sizeHint() const {
    return QSize(std::max(0, o_.width), std::max(0, o_.itemHeight) * int(o_.data.size()));
}

int BaseIndexBar::indexAt(qreal y) const {
    if (o_.itemHeight <= 0 || o_.data.isEmpty()) return -1;
    // Truncation gives the first letter some room above the bar: at a height of 16, y = -10 gives
    // 0, y = -16 gives -1 and is refused, and y = 40 gives 2.
    const qreal at = std::trunc(y / o_.itemHeight);
    if (at < 0) return -1;
    // The cap comes before the conversion to int, so a far-off y cannot overflow it: with 27
    // letters, y = 500 gives 31 and is capped to 26.
    return int(std::min<qreal>(at, qreal(o_.data.size() - 1)));
}

void BaseIndexBar::send(int action) {
    if (!o_.notifier) return;
    IndexBarDragDetails d;
    d.action = action;
    d.index = lastIndex_;
    if (lastIndex_ >= 0 && lastIndex_ < o_.data.size()) d.tag = o_.data.at(lastIndex_);
    o_.notifier->set(d);
}

void BaseIndexBar::mousePressEvent(QMouseEvent* e) {
    // A bar without a laid-out box takes no touches.
    if (e->button() != Qt::LeftButton || width() <= 0 || height() <= 0 || o_.itemHeight <= 0) {
        e->ignore();
        return;
    }
    pressed_ = true;
    dragging_ = false;
    pressY_ = e->position().y();
    const int index = indexAt(pressY_);
    if (index >= 0) {
        lastIndex_ = index;
        send(IndexBarDragDetails::actionDown);
    }
}

void BaseIndexBar::mouseMoveEvent(QMouseEvent* e) {
    if (!pressed_) return;
    const qreal y = e->position().y();
    if (!dragging_) {
        // The distance is measured from the press point and tested only until it is first passed;
        // that same move then goes on to the letter check.
        if (std::abs(y - pressY_) < QApplication::startDragDistance()) return;
        dragging_ = true;
    }
    const int index = indexAt(y);
    if (index >= 0 && index != lastIndex_) {
        lastIndex_ = index;
        send(IndexBarDragDetails::actionUpdate);
    }
}

void BaseIndexBar::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressed_ || e->button() != Qt::LeftButton) return;
    pressed_ = false;
    // The drag flag chooses the closing event, so it is cleared only afterwards. Both closing
    // events still carry the last letter.
    send(dragging_ ? IndexBarDragDetails::actionEnd : IndexBarDragDetails::actionCancel);
    dragging_ = false;
}

void BaseIndexBar::paintEvent(QPaintEvent*) {
    if (o_.itemHeight <= 0 || o_.width <= 0) return;
    QPainter p(this);
    p.setFont(TextStyle{o_.look.textSize}.font());
    p.setPen(QColor::fromRgba(o_.look.textColor));
    for (int i = 0; i < o_.data.size(); ++i)
        p.drawText(QRect(0, i * o_.itemHeight, o_.width, o_.itemHeight), Qt::AlignCenter, o_.data.at(i));
}
