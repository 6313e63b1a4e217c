#pragma once
// The latest load of each settings list: an older reply is dropped.
#include "platform/open_record.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

struct SettingadminController::Loads {
    qb::LatestLoad commision, flexileaseRate, skills, ratePln, contactType, costumerGroup, leadCategory, leadType,
        systemType, bankAccount, bilingCategory, bilingItem, sites;
    // The controller's own: its writes' outcomes and reloads end with its route.
    qb::Lifetime own;
};
