/*
 * Calls the stored callback, if there is one, when the left button is released within the widget's
 * rectangle.
 */
#include "infrastructure/component/atom/tap/tap_area.h"

#include <QMouseEvent>

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

void TapArea::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}
