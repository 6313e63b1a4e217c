/*
 * Realises a gap as a layout item or as a widget, fixed in both directions so it does not stretch.
 */
#include "infrastructure/component/ion/size.h"

#include <QBoxLayout>
#include <QSpacerItem>
#include <QWidget>

void Gap::addTo(QBoxLayout* layout) const {
    layout->addItem(new QSpacerItem(width(), height(), QSizePolicy::Fixed, QSizePolicy::Fixed));
}

QWidget* Gap::make(QWidget* parent) const {
    auto* w = new QWidget(parent);
    w->setFixedSize(width(), height());
    return w;
}
