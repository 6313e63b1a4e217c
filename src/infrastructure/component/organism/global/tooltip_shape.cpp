/*
 * Traces the bubble clockwise from its left edge, with corners of 10.
 */
#include "infrastructure/component/organism/global/tooltip_shape.h"

QPainterPath TooltipShape::path(QSizeF size) {
    const qreal w = size.width(), h = size.height();
    QPainterPath p;
    p.moveTo(0, 10);
    p.quadTo(0, 0, 10, 0);
    // At width 200 the pointer stands on 170 to 190 with its tip at (180, -10), outside the given
    // size.
    p.lineTo(w - 30, 0);
    p.lineTo(w - 20, -10);
    p.lineTo(w - 10, 0);
    p.quadTo(w, 0, w, 10);
    p.lineTo(w, h - 10);
    p.quadTo(w, h, w - 10, h);
    p.lineTo(10, h);
    p.quadTo(0, h, 0, h - 10);
    p.closeSubpath();
    return p;
}

QPainterPath TooltipShape::scaled(const QRectF& rect) {
    QPainterPath p;
    p.addRect(rect);
    return p;
}
