#pragma once
// The lead form's values (the direct project form shares most of them). Free of the open record:
// what the user chooses and types outlives an opening, kept until the form's next opener ("Add
// Lead", the pencil, "Add Direct Project", a project's "Edit") replaces it; the contact book is
// the user's, not a record's.
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/latest_load.h"
#include "platform/rx.h"

#include <QStringList>

struct CrmLeadFormState {
    // The contact book (first 100) and the contact search of the pick dialogs.
    qb::Rx<bool> isLoadingContact{false};
    qb::RxList<contact::contact_list::Datum> contactList;
    qb::Rx<int> contactTotal{0};
    TextFieldHolder searchContact;
    qb::RxList<contact::contact_list::Datum> contactSearchList;
    // The chosen contact's addresses (first 100).
    qb::Rx<bool> isLoadingAddress{false};
    qb::RxList<contact::contact_address::Datum> contactAddressList;
    qb::Rx<int> contactAddressTotal{0};
    qb::Rx<QString> contactId;
    qb::Rx<QString> contactAddressId;
    qb::Rx<QString> leadCategory;
    qb::Rx<QString> leadType;
    TextFieldHolder clientName;
    TextFieldHolder description;
    TextFieldHolder electricalUse;
    TextFieldHolder estimatedMonthlyBill;
    const QStringList projectStatusList{QStringLiteral("Pending"), QStringLiteral("Running")};
    qb::Rx<QString> projectStatus;
    qb::Rx<bool> isAddLeadSuccess{false};
    // The open lead's id, shown read-only by the form.
    TextFieldHolder idLead;
    // Only the latest contact book, the latest contact's addresses and the latest edit
    // preparation land; each list's loading flag is its latest load's.
    qb::LatestLoad contactLoad;
    qb::LatestLoad addressLoad;
    qb::LatestLoad editLoad;
};
