#pragma once
// Painting helpers shared by the kit: rounded outlines and soft box shadows.
#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include "infrastructure/component/ion/size.h"

class QPainter;

namespace KitPaint {
QPainterPath roundedPath(const QRectF& r, const InputBorder& corners);
QPainterPath roundedPath(const QRectF& r, qreal radius);
// A blurred shadow of the rounded box `r`, spreading about `blur` pixels around it; paint it
// before the box itself.
void shadow(QPainter& p, const QRectF& r, qreal radius, qreal blur, const QColor& color, QPointF offset = {});
// How far a shadow of `blur` reaches beyond its box.
int shadowExtent(qreal blur);
// A Material 2 elevation shadow (key plus ambient) below the box.
void elevation(QPainter& p, const QRectF& r, qreal radius, qreal elevation);
}  // namespace KitPaint
