#pragma once
// The bubble outline of the app-bar and row menus: a rounded box with a pointer 10 high above
// the top edge near its right end. It draws no border and has no insets.
#include <QPainterPath>
#include <QRectF>

class TooltipShape {
public:
    // The outline for a menu of `size`, in the menu's own coordinates.
    static QPainterPath path(QSizeF size);
    // Scaled, the shape is a plain rectangle with square corners.
    static QPainterPath scaled(const QRectF& rect);
    static constexpr int pointerHeight = 10;
};
