#pragma once
// The value bubble of the painted charts: dark, rounded, white text, centred above a column and
// kept inside the chart's width.
#include <QRectF>
#include <QString>

class QPainter;

namespace KitPaint {
// `gap` is the space between the bubble and the column's top.
void chartTooltip(QPainter& p, const QRectF& column, const QString& text, qreal chartWidth, qreal padV = 10, qreal gap = 6);
}  // namespace KitPaint
