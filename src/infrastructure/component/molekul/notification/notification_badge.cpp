/*
 * Paints a count as a small raised pill and slides from the old text to the new one. setCount()
 * keeps both texts and restarts the animation, which writes its progress to slide_ and asks for a
 * repaint; paintEvent() places the two texts from that progress.
 */
#include "infrastructure/component/molekul/notification/notification_badge.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kPadding = 5;
constexpr int kElevation = 2;
const TextStyle kStyle = headingSemi7;
}  // namespace

NotificationBadge::NotificationBadge(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("notificationBadge"));
    // Clicks on the badge go to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_->setDuration(kSlideMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        slide_ = v.toReal();
        update();
    });
    resize(sizeHint());
}

QString NotificationBadge::textFor(int count) {
    return count >= 100 ? QStringLiteral("+99") : QString::number(count);
}

void NotificationBadge::setCount(int count) {
    const QString t = textFor(count);
    // Compares the shown texts, not the numbers: going from 120 to 150 leaves "+99" and starts no
    // slide.
    if (t == text_) return;
    previous_ = text_;
    text_ = t;
    resize(sizeHint());
    // start() does nothing on a running animation, so a change in mid-slide has to stop it first
    // to begin again from 0.
    animation_->stop();
    slide_ = 0;
    animation_->start();
    update();
}

QSize NotificationBadge::sizeHint() const {
    const QFontMetrics fm(kStyle.font());
    const int h = fm.height() + 2 * kPadding;
    // A circle for one or two digits, a pill for "+99".
    const int w = qMax(h, fm.horizontalAdvance(text_) + 2 * kPadding);
    return QSize(w + 2 * kElevation, h + 2 * kElevation);
}

void NotificationBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 2 px at the sides, 1 px above and 3 px below, which gives the shadow drawn 1.5 px
    // lower its room.
    const QRectF body = QRectF(rect()).adjusted(kElevation, kElevation - 1, -kElevation, -kElevation - 1);
    const qreal r = body.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(body.translated(0, 1.5), r, r);
    p.setBrush(KitColor::argb(KitColor::brandRed));
    p.drawRoundedRect(body, r, r);
    // Cuts off the parts of both texts that are outside the pill during the slide. With a body 20
    // px high and slide_ at 0.25, the old text sits 5 px below its place and the new one 15 px
    // above.
    p.setClipRect(body);
    p.setFont(kStyle.font());
    p.setPen(Qt::white);
    // The new count slides down into place while the old one leaves below.
    const qreal travel = body.height();
    if (slide_ < 1 && !previous_.isEmpty())
        p.drawText(body.translated(0, slide_ * travel), Qt::AlignCenter, previous_);
    p.drawText(body.translated(0, (slide_ - 1) * travel), Qt::AlignCenter, text_);
}
