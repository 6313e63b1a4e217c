/*
 * Paints a dashed rectangle around a vertical layout that takes the content. The options are fixed
 * at construction; the margin insets the content, while the outline follows the widget's edge.
 */
#include "infrastructure/component/atom/dashed/dashed_frame.h"

#include <QPainter>
#include <QPen>
#include <QVBoxLayout>

DashedFrame::DashedFrame(QWidget* parent) : DashedFrame(Options{}, parent) {}

DashedFrame::DashedFrame(Options o, QWidget* parent) : QWidget(parent), o_(o) {
    setObjectName(QStringLiteral("dashedFrame"));
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(o_.margin, o_.margin, o_.margin, o_.margin);
    body_->setSpacing(8);
}

QList<qreal> DashedFrame::dashPattern() const {
    const qreal w = o_.lineWidth > 0 ? o_.lineWidth : 1;
    return {o_.dash / w, o_.gap / w};
}

void DashedFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, o_.radius > 0);
    QPen pen(QColor::fromRgba(o_.color), o_.lineWidth);
    pen.setDashPattern(dashPattern());
    // Other caps would lengthen each dash into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal half = o_.lineWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    if (o_.radius > 0)
        p.drawRoundedRect(box, o_.radius, o_.radius);
    else
        p.drawRect(box);
}
