/*
 * Queues titled alerts and shows them one after another. A new alert is shown at once when nothing
 * is on screen; otherwise it waits until finish() frees the place and calls showNext(). The
 * display timer, a swipe and the navigator's back step all end in closeCurrent(), which slides the
 * bar out before finish() runs. current_ marks the place as taken and closing_ covers the
 * slide-out, so both must be cleared together. Plain alerts go to PlainSnackBar, which has its own
 * queue.
 */
#include "infrastructure/component/atom/alert/alert_veltaro.h"

#include "infrastructure/component/atom/alert/plain_snack_bar.h"
#include "infrastructure/component/atom/alert/refusal_snack_bar.h"
#include "infrastructure/component/atom/alert/snackbar_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "platform/navigator.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

AlertVeltaro& AlertVeltaro::instance() {
    // Created once and not deleted, so no destructor runs during static teardown, when
    // QApplication is already gone.
    static AlertVeltaro* a = new AlertVeltaro;
    return *a;
}

AlertVeltaro::AlertVeltaro() : timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { closeCurrent(); });
}

void AlertVeltaro::install() {
    static bool done = false;
    AlertVeltaro& self = instance();
    // errorSnackBar and validSnackBar call install() each time; without this guard every further
    // connection would queue the same alert once more.
    if (done) return;
    done = true;
    connect(&qb::Alerts::instance(), &qb::Alerts::requested, &self,
            [&self](qb::AlertKind kind, const QString& message) {
                if (kind == qb::AlertKind::Plain) PlainSnackBar::instance().show(message);
                else self.enqueue(kind, message);
            });
    qb::Navigator::instance().setSnackbarCloser([] { return AlertVeltaro::instance().closeCurrent(); });
}

int AlertVeltaro::errorSnackBar(const QString& message) {
    install();
    return instance().enqueue(qb::AlertKind::Failed, message);
}

int AlertVeltaro::validSnackBar(const QString& message) {
    install();
    return instance().enqueue(qb::AlertKind::Success, message);
}

void AlertVeltaro::setHost(QWidget* host) {
    host_ = host;
}

QWidget* AlertVeltaro::host() const {
    // host_ is a QPointer, so a deleted host reads as null and the search moves on to the overlay,
    // then to the active window, which may also be null.
    if (host_) return host_;
    if (QWidget* overlay = qb::Navigator::instance().overlayHost()) return overlay;
    return QApplication::activeWindow();
}

// With the defaults the timer runs 1000 + 3000 = 4000 ms. A timer already running keeps its
// length, but the slide time is read again when the bar leaves.
void AlertVeltaro::setTimings(int displayMs, int slideMs) {
    displayMs_ = displayMs;
    slideMs_ = slideMs;
}

int AlertVeltaro::enqueue(qb::AlertKind kind, const QString& message) {
    Snack s;
    s.id = nextId_++;
    s.kind = kind;
    s.message = message;
    if (kind == qb::AlertKind::Success) {
        s.title = QStringLiteral("Success!");
        s.background = KitColor::successGreen;
        s.icon = QStringLiteral("assets/icons/ic_alert_succeed.svg");
    } else {
        s.title = QStringLiteral("Failed!");
        s.background = KitColor::failedRed;
        s.icon = QStringLiteral("assets/icons/ic_alert_failed.svg");
    }
    queue_.enqueue(s);
    // When idle, this emits shown() before the id is returned, so a listener can see the id
    // earlier than the caller does.
    if (!current_) showNext();
    return s.id;
}

void AlertVeltaro::showNext() {
    if (current_ || queue_.isEmpty()) return;
    current_ = queue_.dequeue();
    closing_ = false;
    // Without a host there is no bar, yet the timer still runs and shown() is emitted, so the
    // queue moves on.
    if (QWidget* h = host()) {
        bar_ = new SnackbarVeltaro(current_->background, current_->icon, current_->title, current_->message, h);
        connect(bar_, &SnackbarVeltaro::swipedAway, this, [this] { closeCurrent(); });
        bar_->slideIn(slideMs_);
    }
    // The bar stays its display time once it has slid in.
    timer_->start(slideMs_ + displayMs_);
    emit shown(current_->id);
}

bool AlertVeltaro::closeCurrent() {
    // During a slide-out the answer is still true, as a snackbar is on screen, but no second close
    // is started.
    if (!current_ || closing_) return current_.has_value();
    closing_ = true;
    timer_->stop();
    if (bar_) {
        bar_->slideOut(slideMs_, [this] { finish(); });
    } else {
        finish();
    }
    return true;
}

void AlertVeltaro::finish() {
    if (!current_) return;
    // The id is copied and the state cleared before closed() is emitted. A listener may then raise
    // a new alert, which starts the next bar itself; the showNext() below finds current_ set and
    // returns.
    const int id = current_->id;
    current_.reset();
    bar_ = nullptr;
    closing_ = false;
    emit closed(id);
    showNext();
}

void AlertVeltaro::reset() {
    timer_->stop();
    queue_.clear();
    if (bar_) bar_->deleteLater();
    bar_ = nullptr;
    current_.reset();
    closing_ = false;
}

// A missing and an empty message are treated alike: both give the unknown network error.
int refusalSnackBar(const std::optional<QString>& message) {
    return AlertVeltaro::errorSnackBar(message && !message->isEmpty() ? *message : qb::kUnknownNetworkError);
}
