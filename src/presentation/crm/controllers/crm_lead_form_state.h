#pragma once
// The lead form's values (the direct project form shares most of them).
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QStringList>

struct CrmLeadFormState {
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
};
