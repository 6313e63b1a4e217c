/*
 * Moves a view's vertical scroll bar to a row over time and remembers the index asked for as the
 * highlight. The request is signalled even without a view; scrolling needs an attached view whose
 * model has the row. Qt works out the end position, then the bar is put back and animated between
 * the two values.
 */
#include "platform/index_scroll_controller.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QVariantAnimation>

namespace qb {

IndexScrollController::IndexScrollController(QObject* parent) : QObject(parent) {}

// A scroll still running on the former view is stopped first.
void IndexScrollController::attach(QAbstractItemView* view, std::function<int(int)> rowOf) {
    if (animation_) animation_->stop();
    view_ = view;
    rowOf_ = std::move(rowOf);
}

QAbstractItemView* IndexScrollController::view() const {
    return view_;
}

void IndexScrollController::scrollTo(int index, Align align, int durationMs) {
    if (highlighted_ != index) {
        highlighted_ = index;
        emit highlightChanged(index);
    }
    emit scrollRequested(index, align, durationMs);
    if (!view_ || !view_->model() || index < 0) return;
    const QModelIndex row = view_->model()->index(rowOf_ ? rowOf_(index) : index, 0);
    if (!row.isValid()) return;

    // The view works out where the row would stand; the bar then travels there over the duration.
    QScrollBar* bar = view_->verticalScrollBar();
    const int from = bar->value();
    view_->scrollTo(row, align == Align::Center ? QAbstractItemView::PositionAtCenter
                                                : QAbstractItemView::PositionAtBottom);
    const int to = bar->value();
    bar->setValue(from);
    // Two running animations would both set the bar, so the older one ends before a jump or a new
    // scroll.
    if (animation_) animation_->stop();
    if (from == to || durationMs <= 0) {
        bar->setValue(to);
        return;
    }
    auto* animation = new QVariantAnimation(view_);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    QPointer<QScrollBar> target(bar);
    connect(animation, &QVariantAnimation::valueChanged, bar, [target](const QVariant& v) {
        if (target) target->setValue(v.toInt());
    });
    animation_ = animation;
    // The animation deletes itself when it stops; `animation_` then turns null, so a later stop()
    // cannot reach a dead object.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace qb
