/*
 * Paints a track and, over it, an arc as long as value_, with a label laid out over the whole
 * ring. The setters store what paintEvent reads and ask for a repaint.
 */
#include "infrastructure/component/atom/loading/progress_ring.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

ProgressRing::ProgressRing(int diameter, qreal stroke, QWidget* parent)
    : QWidget(parent), stroke_(stroke), arc_(KitColor::brandRed), label_(new KitLabel) {
    setObjectName(QStringLiteral("progressRing"));
    setFixedSize(diameter, diameter);
    label_->setObjectName(QStringLiteral("progressRingLabel"));
    label_->setAlignment(Qt::AlignCenter);
    headingB6.copyWith(KitColor::darkText).applyTo(label_);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(label_);
}

void ProgressRing::setValue(qreal value) {
    value_ = std::clamp(value, 0.0, 1.0);
    update();
}

void ProgressRing::setText(const QString& text) {
    label_->setText(text);
}

void ProgressRing::setArcColor(QRgb color) {
    arc_ = color;
    update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a stroke of inset keeps the line, centred on this outline, inside the widget.
    const QRectF r = QRectF(rect()).adjusted(stroke_ / 2, stroke_ / 2, -stroke_ / 2, -stroke_ / 2);
    p.setPen(QPen(KitColor::argb(KitColor::lightGrey), stroke_));
    p.drawEllipse(r);
    // The round caps would draw a dot even for an arc of no length.
    if (value_ <= 0) return;
    // The arc's length is in sixteenths of a degree and negative for clockwise: a value of 0.25
    // gives -1440, a quarter turn.
    QPen arc(KitColor::argb(arc_), stroke_);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    // From twelve o'clock, clockwise.
    p.drawArc(r, 90 * 16, int(-value_ * 360 * 16));
}
