#pragma once
// The two questions of an account's energy-data link, as the user detail page and the settings'
// "Account" page ask them: "Register System Data" with the company's customer references, and
// the removal of the link. Both close by their own route, never by the back step (which would
// close a showing snackbar instead).
#include "datalayers/models/users/user_company_response_models.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/text.h"
#include "platform/rx.h"

#include <QPointer>

#include <functional>

namespace companydialogs {

// The buttons' names: `outlined` is "Cancel", `filled` the action.
using ButtonNames = DialogVeltaro::ButtonNames;

struct RegisterOptions {
    // The owner of `chosen`; nothing is written once it is gone.
    QPointer<QObject> host;
    QList<users::CustomerReference> references;
    // Emptied on opening; a choice writes the entry's `company`.
    qb::Rx<QString>* chosen = nullptr;
    // Runs on "Register", not awaited, as the question closes.
    std::function<void()> onRegister;
    TextStyle entryStyle = regular4.copyWith(0xFF3F3F3F);
    ButtonNames names;
};

// The "Register System Data" question (dropdown "customerReferenceDropdown"); its route's id.
int openRegister(RegisterOptions options);

struct DeleteOptions {
    // Runs on "Delete Customer Reference", not awaited, once the question has closed.
    std::function<void()> onDelete;
    // The question as the kit's title (16 bold) rather than its text line (14 regular).
    bool asTitle = false;
    ButtonNames names;
};

// "Are you sure delete customer reference this account?" with "Cancel" and "Delete Customer
// Reference", centred; its route's id.
int openDelete(DeleteOptions options);

}  // namespace companydialogs
