/*
 * Sizes a bubble from its text, places it above a column, then pushes it back inside the chart.
 */
#include "infrastructure/component/ion/chart_tooltip.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace KitPaint {

void chartTooltip(QPainter& p, const QRectF& column, const QString& text, qreal chartWidth, qreal padV, qreal gap) {
    p.setFont(headingSemi7.font());
    const QFontMetricsF fm(p.font());
    const QSizeF box(fm.horizontalAdvance(text) + 16, fm.height() + padV);
    QRectF tip(QPointF(column.center().x() - box.width() / 2, column.top() - box.height() - gap), box);
    // In a chart 200 wide, a box of 60 centred on 190 moves from 160 to 140. The inner maximum
    // keeps the clamp's bounds ordered when the box is wider than the chart.
    tip.moveLeft(std::clamp(tip.left(), 0.0, std::max(0.0, chartWidth - box.width())));
    // Near the top edge the bubble may cover its column.
    tip.moveTop(std::max(0.0, tip.top()));
    QPainterPath bubble;
    bubble.addRoundedRect(tip, 6, 6);
    p.fillPath(bubble, KitColor::argb(KitColor::darkText));
    p.setPen(KitColor::argb(KitColor::white));
    p.drawText(tip, Qt::AlignCenter, text);
}

}  // namespace KitPaint
