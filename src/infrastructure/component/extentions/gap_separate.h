#pragma once
// Equal gaps between the items of a row or column.
#include <QList>

class QBoxLayout;
class QWidget;

class GapSeparate {
public:
    // Fewer than two items: the same list. Otherwise item, box, item, ... where each box is an
    // empty `size` by `size` widget, so one call serves rows and columns.
    static QList<QWidget*> separate(const QList<QWidget*>& items, qreal size);
    // Adds `items` to `layout` in order.
    static void addAll(QBoxLayout* layout, const QList<QWidget*>& items);
};
