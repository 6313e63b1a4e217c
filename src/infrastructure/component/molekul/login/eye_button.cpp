/*
 * Paints the show/hide eye of a password field from one flag, which starts as hidden. A click
 * doesn't change the flag here: the owner handles clicked and reports the new state through
 * setRevealed.
 */
#include "infrastructure/component/molekul/login/eye_button.h"

#include "infrastructure/component/ion/color.h"

#include <QPainter>
#include <QPainterPath>

EyeButton::EyeButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("eyeButton"));
    setCursor(Qt::PointingHandCursor);
    // Clicking the eye leaves the keyboard focus in the password field.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void EyeButton::setRevealed(bool revealed) {
    if (revealed_ == revealed) return;
    revealed_ = revealed;
    setAccessibleName(revealed ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
    update();
}

void EyeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(3, 6, -3, -6);
    QPen pen(KitColor::argb(KitColor::darkText), 1.8);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    QPainterPath almond;
    almond.moveTo(r.left(), r.center().y());
    // A quadratic curve reaches only halfway to its control point, so the point lies outside the
    // rectangle. In the 24-pixel button it sits at y = -1.2 and the lid peaks at 5.4.
    almond.quadTo(r.center().x(), r.top() - r.height() * 0.6, r.right(), r.center().y());
    almond.quadTo(r.center().x(), r.bottom() + r.height() * 0.6, r.left(), r.center().y());
    p.drawPath(almond);
    p.drawEllipse(r.center(), r.height() * 0.32, r.height() * 0.32);
    if (!revealed_) p.drawLine(QPointF(4, height() - 4), QPointF(width() - 4, 4));
}
