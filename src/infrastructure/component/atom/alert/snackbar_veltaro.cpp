/*
 * Draws one coloured bar and moves it in and out over the top edge of its host. The constructor
 * lays the bar out and parks it above the edge, slideIn() brings it to restingY(), and slideOut()
 * takes it back up, runs the callback and deletes the bar. A swipe only emits swipedAway(); the
 * owner has to answer with slideOut(). Once leaving_ is set it stays set, and it keeps drags and
 * host resizes from moving a bar that is on its way out.
 */
#include "infrastructure/component/atom/alert/snackbar_veltaro.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kMargin = 10;
constexpr int kSwipeDistance = 20;
}  // namespace

SnackbarVeltaro::SnackbarVeltaro(QRgb background, const QString& icon, const QString& title, const QString& message,
                                 QWidget* host)
    : QWidget(host), bg_(QColor::fromRgba(background)), icon_(icon) {
    setObjectName(QStringLiteral("snackbarVeltaro"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    auto* pic = new KitLabel;
    pic->setObjectName(QStringLiteral("snackbarIcon"));
    pic->setPixmap(Assets::svg(icon, 20, std::nullopt, 2.0));
    pulse_ = new QGraphicsOpacityEffect(pic);
    pic->setGraphicsEffect(pulse_);
    row->addWidget(pic, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new KitLabel(title);
    title_->setObjectName(QStringLiteral("snackbarTitle"));
    TextStyle{16, QFont::ExtraBold, KitColor::white}.applyTo(title_);
    message_ = new KitLabel(message);
    message_->setObjectName(QStringLiteral("snackbarMessage"));
    message_->setWordWrap(true);
    TextStyle{14, QFont::Light, KitColor::white}.applyTo(message_);
    texts->addWidget(title_);
    texts->addWidget(message_);
    row->addLayout(texts, 1);

    // The icon breathes: opacity 1 to 0.4 and back, a second each way.
    pulseAnim_ = new QVariantAnimation(this);
    pulseAnim_->setKeyValueAt(0, 1.0);
    pulseAnim_->setKeyValueAt(0.5, 0.4);
    pulseAnim_->setKeyValueAt(1, 1.0);
    pulseAnim_->setDuration(2000);
    // Loops without end; the animation is a child of the bar and stops when the bar is deleted.
    pulseAnim_->setLoopCount(-1);
    connect(pulseAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { pulse_->setOpacity(v.toReal()); });
    pulseAnim_->start();

    if (host) host->installEventFilter(this);
    // Sizing comes first because the parking position uses the height: a bar 60 high is parked at
    // y = -70, fully out of sight.
    place();
    move(kMargin, -height() - kMargin);
}

QString SnackbarVeltaro::title() const {
    return title_->text();
}

QString SnackbarVeltaro::message() const {
    return message_->text();
}

qreal SnackbarVeltaro::iconOpacity() const {
    return pulse_->opacity();
}

void SnackbarVeltaro::place() {
    QWidget* host = parentWidget();
    // A host 800 wide gives 780, one 150 wide gives the minimum of 200, and no host gives 600.
    const int w = host ? qMax(200, host->width() - 2 * kMargin) : 600;
    setFixedWidth(w);
    // The message wraps, so the height follows from the width. heightForWidth() is not positive
    // when the layout has no such dependency, and the size hint is used then.
    const int h = layout()->heightForWidth(w) > 0 ? layout()->heightForWidth(w) : sizeHint().height();
    setFixedHeight(h);
}

bool SnackbarVeltaro::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) {
        place();
        // While a slide runs, the animation owns the position and only the size is refreshed.
        // slide_ is a QPointer and turns null once the finished animation has deleted itself.
        if (!leaving_ && (!slide_ || slide_->state() != QAbstractAnimation::Running)) move(kMargin, restingY());
    }
    return false;
}

void SnackbarVeltaro::slideIn(int ms) {
    show();
    raise();
    slide_ = new QPropertyAnimation(this, "pos", this);
    slide_->setDuration(ms);
    slide_->setStartValue(QPoint(kMargin, -height() - kMargin));
    slide_->setEndValue(QPoint(kMargin, restingY()));
    slide_->setEasingCurve(QEasingCurve::OutCirc);
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
}

void SnackbarVeltaro::slideOut(int ms, std::function<void()> done) {
    // A second call is dropped together with its callback, so only the first `done` runs.
    if (leaving_) return;
    leaving_ = true;
    // Two running animations on "pos" would pull the bar both ways. The way out starts at the
    // current position, so a half-shown or dragged bar does not jump.
    if (slide_) slide_->stop();
    auto* a = new QPropertyAnimation(this, "pos", this);
    a->setDuration(ms);
    a->setStartValue(pos());
    a->setEndValue(QPoint(kMargin, -height() - kMargin));
    a->setEasingCurve(QEasingCurve::OutCirc);
    // The callback runs after the bar is hidden and before its deletion is requested.
    // deleteLater() is needed because this runs inside a signal of the bar's own child animation.
    connect(a, &QPropertyAnimation::finished, this, [this, done] {
        hide();
        if (done) done();
        deleteLater();
    });
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void SnackbarVeltaro::mousePressEvent(QMouseEvent* e) {
    // Global coordinates are used because the bar moves under the pointer, which would shift local
    // ones during the drag.
    pressY_ = int(e->globalPosition().y());
    pressTop_ = y();
}

void SnackbarVeltaro::mouseMoveEvent(QMouseEvent* e) {
    if (pressY_ < 0 || leaving_) return;
    const int dy = int(e->globalPosition().y()) - pressY_;
    // Only upward movement is followed. Pressed at 300 with the bar at y = 10, a pointer at 285
    // gives dy = -15 and puts the bar at -5.
    if (dy < 0) move(x(), pressTop_ + dy);
}

void SnackbarVeltaro::mouseReleaseEvent(QMouseEvent* e) {
    if (pressY_ < 0) return;
    const int dy = int(e->globalPosition().y()) - pressY_;
    // -1 means that no press is active, which mouseMoveEvent also checks.
    pressY_ = -1;
    // A release 20 pixels or more above the press counts as a swipe; at 19 the bar goes straight
    // back to its resting place.
    if (dy <= -kSwipeDistance) emit swipedAway();
    else if (!leaving_) move(x(), restingY());
}

void SnackbarVeltaro::paintEvent(QPaintEvent*) {
    // The bar's colour is opaque, so the backdrop blur behind it would never show: only the
    // bar itself is painted, and nothing outside it is darkened.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(KitPaint::roundedPath(rect(), 15), bg_);
}
