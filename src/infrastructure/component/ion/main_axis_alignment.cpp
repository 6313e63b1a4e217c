/*
 * Spreads widgets along a box layout by putting weighted stretches before, between and after them.
 */
#include "infrastructure/component/ion/main_axis_alignment.h"

#include <QBoxLayout>
#include <QWidget>

void addAligned(QBoxLayout* row, const QList<QWidget*>& all, MainAxisAlignment a) {
    QList<QWidget*> items;
    // Nulls go first, so that a skipped entry leaves no doubled gap.
    for (QWidget* w : all)
        if (w) items.append(w);
    // Around uses weights 1, 2, 2, 1 for three widgets: 120 spare pixels become 20, 40, 40, 20.
    const bool evenly = a == MainAxisAlignment::SpaceEvenly, around = a == MainAxisAlignment::SpaceAround;
    if (a == MainAxisAlignment::Center || a == MainAxisAlignment::End || evenly) row->addStretch(evenly ? 2 : 1);
    if (around) row->addStretch(1);
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0 && (evenly || a == MainAxisAlignment::SpaceBetween)) row->addStretch(2);
        if (i > 0 && around) row->addStretch(2);
        row->addWidget(items[i]);
    }
    if (a == MainAxisAlignment::Center || a == MainAxisAlignment::Start || evenly) row->addStretch(evenly ? 2 : 1);
    if (around) row->addStretch(1);
}
