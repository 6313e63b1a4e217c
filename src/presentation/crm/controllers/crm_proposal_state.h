#pragma once
// The proposal stage: the engineers that can be assigned and the search over them. Free of the
// open record: a master list and its search.
#include "datalayers/models/crm/lead_list_engineer_model.h"
#include "platform/rx.h"

struct CrmProposalState {
    // The engineer users (first page, up to 100) and those matching the search text.
    qb::RxList<crm::engineer_list::Datum> engineerContactList;
    qb::RxList<crm::engineer_list::Datum> engineerContacts;
};
