/*
 * Draws an arc whose start and length both come from one looping 0 to 1 animation, which runs only
 * while the widget is shown.
 */
#include "infrastructure/component/atom/loading/circular_progress.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

CircularProgress::CircularProgress(QRgb color, int diameter, qreal stroke, QWidget* parent)
    : QWidget(parent), color_(QColor::fromRgba(color)), stroke_(stroke), anim_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("circularProgress"));
    setFixedSize(diameter, diameter);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(1333 * 2);
    anim_->setLoopCount(-1);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void CircularProgress::showEvent(QShowEvent*) {
    anim_->start();
}

void CircularProgress::hideEvent(QHideEvent*) {
    anim_->stop();
}

void CircularProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, stroke_);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    const qreal t = anim_->currentValue().toReal();
    // The head runs ahead in the first half, the tail catches up in the second.
    const qreal phase = t * 2 - qFloor(t * 2);
    const qreal grow = t < 0.5 ? phase : 1 - phase;
    const qreal span = 20 + 250 * (0.5 - 0.5 * qCos(grow * M_PI));
    // In the second half the tail gains exactly what the span loses, so the head keeps its steady
    // pace. At t = 0.25 the span is 145 and the start -180; at t = 0.5 the span peaks at 270.
    const qreal start = -t * 720 - (t < 0.5 ? 0 : 250 * (0.5 - 0.5 * qCos(phase * M_PI)));
    // The pen is centred on the outline, so half a stroke of inset keeps it inside the widget.
    const QRectF r = QRectF(rect()).adjusted(stroke_ / 2, stroke_ / 2, -stroke_ / 2, -stroke_ / 2);
    p.drawArc(r, int(start * 16), int(-span * 16));
}
