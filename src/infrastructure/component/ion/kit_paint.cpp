/*
 * Builds rounded outlines and imitates blurred shadows by stacking translucent shapes, since the
 * painter is given only plain fills here. An elevation is two such shadows laid over each other.
 */
#include "infrastructure/component/ion/kit_paint.h"

#include <QPainter>
#include <QtMath>

namespace KitPaint {

QPainterPath roundedPath(const QRectF& r, const InputBorder& c) {
    QPainterPath path;
    const qreal tl = c.radiusTopLeft, tr = c.radiusTopRight, br = c.radiusBottomRight, bl = c.radiusBottomLeft;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Arc angles run counter-clockwise, so the negative sweep keeps the outline clockwise. A zero
    // radius skips the arc and the two lines meet in the corner.
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath roundedPath(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

int shadowExtent(qreal blur) {
    // Rounds up, so 2.5 reserves 3 pixels; a shadow's offset is not included.
    return blur <= 0 ? 0 : int(qCeil(blur));
}

void shadow(QPainter& p, const QRectF& r, qreal radius, qreal blur, const QColor& color, QPointF offset) {
    if (blur <= 0 || color.alpha() == 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Concentric outlines whose alphas add up to a gaussian-like falloff.
    const int steps = qMax(2, int(qCeil(blur)));
    const qreal total = color.alphaF();
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur * i / steps;
        QColor c = color;
        // With blur 4 there are four layers: the outermost has 0.1 of the colour's alpha, the
        // innermost 0.4. Pixels near the box lie under more layers and come out darker.
        c.setAlphaF(float(total * (1.0 - qreal(i - 1) / steps) / steps * 1.6));
        p.setBrush(c);
        p.drawRoundedRect(r.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    p.restore();
}

void elevation(QPainter& p, const QRectF& r, qreal radius, qreal e) {
    if (e <= 0) return;
    // For an elevation of 4, this one blurs by 4 and sits 2 lower; the second blurs by 2 in place.
    shadow(p, r, radius, e, QColor(0, 0, 0, 40), QPointF(0, e / 2));
    shadow(p, r, radius, e / 2, QColor(0, 0, 0, 30));
}

}  // namespace KitPaint
