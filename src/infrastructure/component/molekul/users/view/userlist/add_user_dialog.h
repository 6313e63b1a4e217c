#pragma once
// "Add User": fresh fields and hidden passwords at each opening; "Save" closes the dialog and
// checks the referral, whatever the fields' messages say.
#include <QWidget>

class UsersController;

// Resets the form and opens the dialog; returns its route id.
int showAddUserDialog(UsersController* controller);
// The dialog's fields, for tests.
QWidget* buildAddUserBody(UsersController* controller);
