#pragma once
// The order of the user list: the "Sort and Filter" dialog and the chip of the order in force.
// Both write the controller's order fields; "Done" and the chip's close icon reload the list.
#include "infrastructure/component/atom/chip/sort_chip.h"

#include <QPointer>

class UsersController;

// Opens the dialog; returns its route id.
int showUsersSortSheet(UsersController* controller);
// The dialog's body, for tests.
QWidget* buildUsersSortBody(UsersController* controller);

class UsersSortChip : public SortChip {
    Q_OBJECT
public:
    explicit UsersSortChip(UsersController* controller, QWidget* parent = nullptr);
    // "Ascending / " or "Descending / ", then the field's label (nothing for no field).
    static QString textFor(const QString& orderType, const QString& orderBy);
};
