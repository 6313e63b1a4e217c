/*
 * Turns a burst of change signals into one rebuild: the first sets pending_ and starts a zero
 * timer, and the others return until it fires.
 */
#include "infrastructure/component/molekul/profil/view/choice_column.h"

#include "platform/rx.h"

#include <QLayoutItem>
#include <QTimer>
#include <QVBoxLayout>

ChoiceColumn::ChoiceColumn(const QString& objectName, const QList<qb::RxSignal*>& watched) {
    setObjectName(objectName);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    for (auto* s : watched)
        connect(s, &qb::RxSignal::changed, this, [this] {
            if (pending_) return;
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before rebuilding, so a change made during build() schedules another
                // round.
                pending_ = false;
                rebuild();
            });
        });
}

void ChoiceColumn::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    build();
}
