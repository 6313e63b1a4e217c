#pragma once
// The lead list: the page shown, its paging, the search, the sort shared by the CRM lists, the
// rows picked for deletion and the last export.
#include "datalayers/models/crm/lead_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

struct CrmLeadListState {
    qb::RxList<crm::lead_list::Datum> leadList;
    // The page the next load asks for.
    qb::Rx<int> leadPage{1};
    qb::Rx<PageMeta> leadMeta;
    qb::Rx<bool> isLoadingLead{false};
    TextFieldHolder searchLead;
    // "asc", "desc" or empty; shared with the bid and project lists.
    qb::Rx<QString> orderType;
    // "created_at", "priority" or empty; shared likewise.
    qb::Rx<QString> orderBy;
    qb::Rx<bool> isSortApplied{false};
    // Lead, bid and project rows share one id space.
    qb::RxList<QString> selectedIds;
    // Empty when the last export failed.
    qb::Rx<QString> exportUrl;
};
