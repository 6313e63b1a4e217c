/*
 * Moves a selected index within bounds and reports when the move has settled. Both kinds of move
 * share one bounds check; an animated one then waits on a single-shot timer, a jump settles at
 * once. The duration is one static value for all instances.
 */
#include "platform/tab_state.h"

#include <QTimer>

namespace qb {

namespace {
int& animationDuration() {
    static int ms = 300;  // the toolkit's tab switch
    return ms;
}
}  // namespace

void TabState::setAnimationMs(int ms) {
    animationDuration() = qMax(0, ms);
}

int TabState::animationMs() {
    return animationDuration();
}

TabState::TabState(int length, QObject* parent) : QObject(parent), length_(qMax(0, length)), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        changing_ = false;
        emit settled(index_);
    });
}

bool TabState::move(int i) {
    if (i < 0 || i >= length_) return false;
    previous_ = index_;
    index_ = i;
    if (previous_ != index_) emit indexChanged(index_);
    return true;
}

void TabState::animateTo(int i) {
    if (!move(i)) return;
    changing_ = true;
    // Starting a running timer restarts it, so two quick moves settle once, with the last index.
    timer_->start(animationMs());
}

void TabState::jumpTo(int i) {
    if (!move(i)) return;
    // A jump ends a running animation: its settle would report a stale move.
    timer_->stop();
    changing_ = false;
    emit settled(index_);
}

}  // namespace qb
