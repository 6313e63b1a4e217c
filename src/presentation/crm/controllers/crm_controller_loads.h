#pragma once
// The controller's record of the latest load of each list (crm_controller*.cpp only).
#include "platform/latest_load.h"
#include "presentation/crm/controllers/crm_controller.h"

struct CrmController::Loads {
    qb::LatestLoad leads;
    qb::LatestLoad bids;
    qb::LatestLoad projects;
};
