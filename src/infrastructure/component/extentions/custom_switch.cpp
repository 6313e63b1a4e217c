/*
 * Draws a switch whose circle and track colour are driven separately. The circle follows the
 * stored value, which a press leaves alone: the press runs the animation and hands the opposite
 * value to the callback, and the host must answer with setValue to move the circle. The track's
 * colour comes from the animation's progress between two ends fixed at construction.
 */
#include "infrastructure/component/extentions/custom_switch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

CustomSwitch::CustomSwitch(Options o, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), begin_(o_.value ? 1 : 0), end_(o_.value ? 0 : 1) {
    setObjectName(QStringLiteral("customSwitch"));
    setFixedSize(48, 24);
    anim_ = new QVariantAnimation(this);
    anim_->setEasingCurve(QEasingCurve::Linear);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        t_ = v.toReal();
        update();
    });
}

void CustomSwitch::setValue(bool value) {
    if (value == o_.value) return;
    o_.value = value;
    update();
}

qreal CustomSwitch::knobPosition() const {
    // A switch built as on runs from 1 to 0 while the progress goes from 0 to 1; one built as off
    // runs from 0 to 1.
    return begin_ + (end_ - begin_) * t_;
}

QRgb CustomSwitch::trackColor() const {
    // The colours do not blend: a position of 0.1 is already fully active.
    return knobPosition() == 0 ? o_.inactiveColor : o_.activeColor;
}

void CustomSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(trackColor()));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    p.setBrush(Qt::white);
    const qreal x = o_.value ? width() - 2 - 20 : 2;
    p.drawEllipse(QRectF(x, 2, 20, 20));
}

void CustomSwitch::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Completed: run at its end, not moving. Then backwards; in every other state forwards.
    const bool completed = t_ == 1 && anim_->state() != QAbstractAnimation::Running;
    const qreal target = completed ? 0 : 1;
    anim_->stop();
    anim_->setStartValue(t_);
    anim_->setEndValue(target);
    // The time shrinks with the way left: from 0.5 to 1 it takes 30 ms. The floor of 1 keeps the
    // duration above zero when there is no way left.
    anim_->setDuration(std::max(1, int(std::lround(kDurationMs * std::abs(target - t_)))));
    anim_->start();
    if (o_.onChanged) o_.onChanged(!o_.value);
}
