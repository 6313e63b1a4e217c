#pragma once
// The people of a survey: the search over the assigned surveyors and the engineering contact
// persons of the open record with the fields of their add and edit dialogs.
#include "datalayers/models/crm/contact_person_list.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QString>

struct CrmContactPersonState {
    TextFieldHolder searchContactPerson;
    qb::RxList<crm::contact_person_list::Datum> contactPersonEngineerList;
    // The contact person being edited or removed.
    qb::Rx<QString> contactPersonEngineerId;
    TextFieldHolder contactPersonEngineerName;
    TextFieldHolder contactPersonEngineerPhone;
    TextFieldHolder contactPersonEngineerDesc;
};
