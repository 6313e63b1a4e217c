/*
 * Runs a builder function and keeps its widget in a layout without margins, replacing it when a
 * followed signal fires. During a hold a signal only sets a pending flag, and the hold's own
 * signal does the rebuild once the flag reads false.
 */
#include "infrastructure/component/atom/rebuild/rebuilding_body.h"

#include "platform/rx.h"

#include <QVBoxLayout>

namespace productoverview {

RebuildingBody::RebuildingBody(std::function<QWidget*()> build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
    box_ = new QVBoxLayout(this);
    box_->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void RebuildingBody::follow(const QList<qb::RxSignal*>& changes) {
    for (qb::RxSignal* s : changes)
        if (s) connect(s, &qb::RxSignal::changed, this, &RebuildingBody::changed);
}

void RebuildingBody::holdWhile(qb::Rx<bool>* busy) {
    busy_ = busy;
    busySignal_ = busy ? busy->signal() : nullptr;
    if (busySignal_)
        connect(busySignal_, &qb::RxSignal::changed, this, [this] {
            // A hold that saw no change ends without a rebuild.
            if (pending_ && busySignal_ && !(*busy_)()) rebuild();
        });
}

void RebuildingBody::changed() {
    if (busySignal_ && (*busy_)()) {
        pending_ = true;
        return;
    }
    rebuild();
}

void RebuildingBody::rebuild() {
    pending_ = false;
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = build_ ? build_() : nullptr;
    // An empty widget stands in when the builder is missing or returns null.
    if (!content_) content_ = new QWidget;
    box_->addWidget(content_);
}

}  // namespace productoverview
