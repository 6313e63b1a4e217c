#pragma once
// The delete question of an administration list: the record's name above the warning, "Yes,
// delete it" (closes the dialog, then starts `onDelete` without waiting) and "Nope, don’t delete
// it" (only closes it).
#include <QPointer>
#include <QString>

#include <functional>

namespace ProductDeleteDialog {
// Returns the dialog's route id.
int show(const QString& title, const QString& name, std::function<void()> onDelete);

// Asks about `row` of a list; "Yes, delete it" starts the list's `deleteItem` with its id.
template <class List, class Row>
int ask(const QString& title, List* list, const Row& row) {
    QPointer<List> c = list;
    return show(title, row.name.value_or(QString()), [c, id = row.id.value_or(QString())] {
        if (c) c->deleteItem(id);
    });
}
}
