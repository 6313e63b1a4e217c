/*
 * Draws a two-sided switch: a track with both labels and a knob that lies over the chosen one and
 * repeats its text. A click does not move the knob; it reports the wanted side through the
 * callback, and the knob slides once setPositive() is called with the new state. Its place is one
 * number, knobAt_, from 0 at the left to 1 at the right, which the animation changes and
 * knobRect() turns into pixels.
 */
#include "infrastructure/component/extentions/animated_toggle.h"

#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kMargin = 10;
constexpr qreal kRadius = 16;
constexpr qreal kTextPadding = 20;
constexpr qreal kKnobInset = 1;
}  // namespace

AnimatedToggle::AnimatedToggle(Options o, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), knobAt_(o_.positive ? 0 : 1) {
    setObjectName(QStringLiteral("animatedToggle"));
    while (o_.values.size() < 2) o_.values << QString();
    slide_ = new QVariantAnimation(this);
    slide_->setDuration(250);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        knobAt_ = v.toReal();
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void AnimatedToggle::setPositive(bool positive) {
    if (positive == o_.positive) return;
    o_.positive = positive;
    slide_->stop();
    // Starting from the knob's present place lets a change in mid-slide turn it round without a
    // jump.
    slide_->setStartValue(knobAt_);
    slide_->setEndValue(positive ? 0.0 : 1.0);
    slide_->start();
}

qreal AnimatedToggle::contentWidth() const {
    const QFontMetricsF fm(headingB5.font());
    // Each label has padding on both sides, hence four: labels of 50 and 70 give 200.
    const qreal texts = fm.horizontalAdvance(o_.values.at(0)) + fm.horizontalAdvance(o_.values.at(1)) + 4 * kTextPadding;
    // The knob must fit beside nothing else on the track.
    return std::max(texts, o_.width + 2 * kKnobInset);
}

QSize AnimatedToggle::sizeHint() const {
    return QSize(int(std::ceil(contentWidth() + 2 * kMargin)), int(o_.height + 2 * kMargin));
}

QRectF AnimatedToggle::trackRect() const {
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    return QRectF(inner.left(), inner.top(), std::min(contentWidth(), inner.width()), inner.height());
}

QRectF AnimatedToggle::knobRect() const {
    const QRectF track = trackRect().adjusted(kKnobInset, kKnobInset, -kKnobInset, -kKnobInset);
    // The limit keeps the travel from going negative on a narrow track. With a track of 200 and a
    // knob of 100, the inset leaves 198, so the knob travels 98.
    const qreal w = std::min(o_.width, track.width());
    return QRectF(track.left() + knobAt_ * (track.width() - w), track.top(), w, track.height());
}

void AnimatedToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    p.fillPath(KitPaint::roundedPath(track, kRadius), QColor::fromRgba(o_.backgroundColor));
    p.setFont(headingB5.font());
    p.setPen(Qt::white);
    const QRectF texts = track.adjusted(kTextPadding, 0, -kTextPadding, 0);
    p.drawText(texts, Qt::AlignLeft | Qt::AlignVCenter, o_.values.at(0));
    p.drawText(texts, Qt::AlignRight | Qt::AlignVCenter, o_.values.at(1));
    // Drawn last, so that the knob covers the track's label beneath it.
    const QRectF knob = knobRect();
    p.fillPath(KitPaint::roundedPath(knob, kRadius), QColor::fromRgba(o_.buttonColor));
    p.setPen(QColor::fromRgba(o_.textColor));
    p.drawText(knob, Qt::AlignCenter, o_.positive ? o_.values.at(0) : o_.values.at(1));
}

void AnimatedToggle::mousePressEvent(QMouseEvent* e) {
    const QPointF at = e->position();
    // The knob takes its taps and does nothing with them.
    if (e->button() != Qt::LeftButton || !trackRect().contains(at) || knobRect().contains(at)) return;
    // Passes the index of the side to change to, 1 while the left one is chosen; o_.positive
    // itself stays as it is.
    if (o_.onToggleCallback) o_.onToggleCallback(o_.positive ? 1 : 0);
}
