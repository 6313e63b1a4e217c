/*
 * Draws a row of rating icons and turns mouse input into a rating. A press starts a short timer
 * and ends as a tap, on timeout or release, or as a horizontal drag. A tap reports its value at
 * once, while a drag only changes the picture until release, when dragEnd reports the filled
 * count. The flags pressed_, dragging_ and tapped_ keep these outcomes apart, and rating_ is what
 * painting follows.
 */
#include "infrastructure/component/extentions/rating_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <cmath>

namespace {
constexpr qreal kMinRating = 0;
constexpr qreal kMaxRating = 3;
// How long a still press waits before it counts as a tap (a drag may still claim it).
constexpr int kPressTimeoutMs = 100;

QPixmap tinted(const QIcon& icon, QSize size, qreal dpr, std::optional<QColor> tint) {
    QPixmap pm = icon.pixmap(size, dpr);
    if (!tint || pm.isNull()) return pm;
    QPainter p(&pm);
    // SourceIn keeps the icon's transparency and replaces only its colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), *tint);
    return pm;
}
}  // namespace

RatingBar::RatingBar(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)), rating_(o_.initialRating) {
    setObjectName(QStringLiteral("ratingBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    if (o_.ignoreGestures) setAttribute(Qt::WA_TransparentForMouseEvents);
    pressTimer_ = new QTimer(this);
    pressTimer_->setSingleShot(true);
    pressTimer_->setInterval(kPressTimeoutMs);
    connect(pressTimer_, &QTimer::timeout, this, [this] {
        // The flags are checked again so that one press cannot tap twice.
        if (pressed_ && !dragging_ && !tapped_) tap();
    });
    glow_.listen(this, [this] { update(); });
    recount();
}

QSize RatingBar::sizeHint() const {
    return QSize(int(itemCount * (itemSize + itemPadding)), int(itemSize));
}

void RatingBar::setInitialRating(qreal rating) {
    // Compared with the last initial rating, not the current one, so passing the same value again
    // keeps what the user has chosen.
    if (rating == o_.initialRating) return;
    o_.initialRating = rating;
    rating_ = rating;
    recount();
    update();
}

// A started item counts as filled: a rating of 1.5 fills items 0 and 1, giving 2.
void RatingBar::recount() {
    filledCount_ = 0;
    for (int i = 0; i < itemCount; ++i)
        if (i < rating_) ++filledCount_;
}

void RatingBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal dpr = devicePixelRatioF();
    filledCount_ = 0;
    for (int i = 0; i < itemCount; ++i) {
        // Right-to-left layouts mirror only the position; item i keeps its icon and its fill
        // state.
        const int slot = rtl ? itemCount - 1 - i : i;
        const QRectF box(slot * (itemSize + itemPadding), 0, itemSize, itemSize);
        if (glow_()) {
            // Two soft white rings around the item while dragging.
            for (int alpha : {30, 20}) {
                QRadialGradient g(box.center(), itemSize / 2 + 2 + 10);
                // The colour is even up to the item's edge and fades to nothing over the 12 pixels
                // beyond it.
                g.setColorAt(qreal(itemSize / 2) / (itemSize / 2 + 12), QColor(255, 255, 255, alpha));
                g.setColorAt(1, QColor(255, 255, 255, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawEllipse(box.center(), itemSize / 2 + 12, itemSize / 2 + 12);
            }
        }
        const QIcon icon = o_.itemBuilder ? o_.itemBuilder(i) : QIcon();
        const bool filled = i < rating_;
        if (filled) ++filledCount_;
        const QPixmap pm = tinted(icon, QSize(int(itemSize), int(itemSize)), dpr,
                                  filled ? std::nullopt : std::optional<QColor>(QColor::fromRgba(unratedColor)));
        if (pm.isNull()) continue;
        // The pixmap is measured in device pixels, so its size is divided by the ratio before
        // centring. An icon smaller than the box stays unstretched.
        const QSizeF drawn = QSizeF(pm.size()) / pm.devicePixelRatio();
        p.drawPixmap(QRectF(QPointF(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2), drawn),
                     pm, QRectF(pm.rect()));
    }
}

void RatingBar::tap() {
    tapped_ = true;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The clamp keeps a press in the trailing padding or on the border within a real item.
    int i = std::clamp(int(pressPos_.x() / (itemSize + itemPadding)), 0, itemCount - 1);
    if (rtl) i = itemCount - 1 - i;
    // Tapping the first item while the rating is 1 or 0.5 clears it to 0, the one way a tap gives
    // zero. Otherwise item i gives i + 1.
    qreal value = (i == 0 && (rating_ == 1 || rating_ == 0.5)) ? 0 : i + 1;
    if (value < kMinRating) value = kMinRating;
    // The callback runs before rating_ is stored, so the tapped value wins even if the callback
    // sets another initial rating.
    if (o_.onRatingUpdate) o_.onRatingUpdate(value);
    rating_ = value;
    recount();
    update();
}

void RatingBar::dragUpdate(qreal x) {
    if (width() <= 0) return;
    // Rounds to the nearest item boundary: a pointer 1.4 items along gives 1, and 1.6 gives 2.
    qreal n = std::round(x / (itemSize + itemPadding));
    n = std::clamp(n, 0.0, qreal(itemCount));
    if (layoutDirection() == Qt::RightToLeft) n = itemCount - n;
    rating_ = std::clamp(n, kMinRating, kMaxRating);
    recount();
    update();
}

void RatingBar::dragEnd() {
    glow_ = false;
    // Reports whole filled items, so dragUpdate must have refreshed the count first. The reset
    // below does not blank the bar, since painting counts afresh from rating_.
    if (o_.onRatingUpdate) o_.onRatingUpdate(filledCount_);
    filledCount_ = 0;
}

void RatingBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    tapped_ = false;
    dragging_ = false;
    pressPos_ = e->position();
    pressTimer_->start();
}

void RatingBar::mouseMoveEvent(QMouseEvent* e) {
    if (!pressed_) return;
    const QPointF d = e->position() - pressPos_;
    if (!dragging_) {
        // Only a horizontal drag is taken; a vertical one is left alone.
        if (std::abs(d.x()) < QApplication::startDragDistance() || std::abs(d.x()) < std::abs(d.y())) return;
        dragging_ = true;
        // From here the press belongs to the drag, so the waiting tap is cancelled.
        pressTimer_->stop();
        glow_ = true;
    }
    dragUpdate(e->position().x());
}

void RatingBar::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressed_ || e->button() != Qt::LeftButton) return;
    pressed_ = false;
    pressTimer_->stop();
    if (dragging_) {
        dragging_ = false;
        dragEnd();
    } else if (!tapped_) {
        // Reached by a quick press released before the timer fired; a longer one has already
        // tapped.
        tap();
    }
}
