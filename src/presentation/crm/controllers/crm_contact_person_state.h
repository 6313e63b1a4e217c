#pragma once
// The engineering contact persons of the open record, and the one being edited or removed;
// emptied by the record's opening.
#include "datalayers/models/crm/contact_person_list.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QString>

struct CrmContactPersonState : qb::Group<CrmContactPersonState> {
    using Group::Group;

    qb::GroupRxList<crm::contact_person_list::Datum> contactPersonEngineerList;
    // The contact person being edited or removed.
    qb::GroupRx<QString> contactPersonEngineerId;

    // ---- Outlive an opening: text being typed (the search over the assigned surveyors, and the
    // add and edit dialogs' fields, which each dialog renews as it opens) ----
    TextFieldHolder searchContactPerson;
    TextFieldHolder contactPersonEngineerName;
    TextFieldHolder contactPersonEngineerPhone;
    TextFieldHolder contactPersonEngineerDesc;
};
