#pragma once
// The CRM menu and its content switch.
#include "platform/rx.h"

struct CrmMenuState {
    // 0 "Leads", 1 "Bid", 2 "Project".
    qb::Rx<int> menuIndex{0};
    // 0 the entry's list, 1 its form.
    qb::Rx<int> formMode{0};
};
