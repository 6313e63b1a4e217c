/*
 * Shows text messages one at a time near the bottom edge of the host that AlertVeltaro picks.
 * show() queues a message, showNext() turns the oldest one into a label and starts the timer, and
 * the timer's finish() removes the label and calls showNext() again. current_ doubles as the busy
 * flag, through being null or not.
 */
#include "infrastructure/component/atom/alert/plain_snack_bar.h"

#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

// Keeps the bar across the bottom of its host as the window is resized.
class BottomPin : public QObject {
public:
    // The bar must already have a parent, whose resizes are watched. The pin is a child of the
    // bar, so it goes when the bar does, and Qt then drops the event filter.
    BottomPin(QLabel* bar) : QObject(bar), bar_(bar) { bar->parentWidget()->installEventFilter(this); }
    void place() {
        QWidget* host = bar_->parentWidget();
        const int margin = 16;
        // A host 1000 wide gives min(968, 640) = 640 and x = 180; one 400 wide gives 368 and x =
        // 16. Below 152 the minimum of 120 wins. The width is set before adjustSize(), because the
        // wrapped text's height, and so the y position, depends on it.
        const int width = qMin(host->width() - 2 * margin, 640);
        bar_->setFixedWidth(qMax(width, 120));
        bar_->adjustSize();
        bar_->move((host->width() - bar_->width()) / 2, host->height() - bar_->height() - margin);
        bar_->raise();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) place();
        return QObject::eventFilter(o, e);
    }

private:
    QLabel* bar_;
};

}  // namespace

PlainSnackBar& PlainSnackBar::instance() {
    static PlainSnackBar* p = new PlainSnackBar;
    return *p;
}

PlainSnackBar::PlainSnackBar() : timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { finish(); });
}

void PlainSnackBar::show(const QString& message) {
    queue_.enqueue(message);
    if (current_.isNull()) showNext();
}

void PlainSnackBar::showNext() {
    if (!current_.isNull() || queue_.isEmpty()) return;
    current_ = queue_.dequeue();
    if (QWidget* host = AlertVeltaro::instance().host()) {
        bar_ = new KitLabel(current_, host);
        bar_->setObjectName(QStringLiteral("plainSnackBar"));
        bar_->setWordWrap(true);
        bar_->setFont(regular4.font());
        bar_->setContentsMargins(16, 14, 16, 14);
        bar_->setStyleSheet(QStringLiteral("QLabel#plainSnackBar { background: %1; color: %2; border-radius: 4px; }")
                                .arg(KitColor::argb(KitColor::plainSnackBar).name(),
                                     KitColor::argb(KitColor::white).name()));
        auto* pin = new BottomPin(bar_);
        pin->place();
        bar_->show();
    }
    // Started even when no host was found, so that waiting messages still get their turn.
    timer_->start(displayMs_);
    emit shown(current_);
}

void PlainSnackBar::finish() {
    if (bar_) bar_->deleteLater();
    bar_ = nullptr;
    // A null string, not merely an empty one, frees the place: show() and showNext() test
    // isNull().
    current_ = QString();
    showNext();
}

void PlainSnackBar::reset() {
    timer_->stop();
    queue_.clear();
    if (bar_) bar_->deleteLater();
    bar_ = nullptr;
    current_ = QString();
}
