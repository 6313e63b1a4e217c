/*
 * Interleaves widgets with fixed square spacer boxes and puts such a list into a box layout.
 */
#include "infrastructure/component/extentions/gap_separate.h"

#include <QBoxLayout>
#include <QWidget>
#include <QtMath>

QList<QWidget*> GapSeparate::separate(const QList<QWidget*>& items, qreal size) {
    if (items.size() < 2) return items;
    QList<QWidget*> out;
    out.reserve(items.size() * 2 - 1);
    const int px = qRound(size);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // Created without a parent, so the box belongs to the caller until a layout or widget
            // adopts it. Three items give five entries.
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("gapSeparateBox"));
            box->setFixedSize(px, px);
            out.append(box);
        }
        out.append(items[i]);
    }
    return out;
}

void GapSeparate::addAll(QBoxLayout* layout, const QList<QWidget*>& items) {
    for (QWidget* w : items) layout->addWidget(w);
}
