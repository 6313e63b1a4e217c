#pragma once
// The latest load of each settings list: an older reply is dropped.
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

struct SettingadminController::Loads {
    qb::LatestLoad commision, flexileaseRate, skills, ratePln, contactType, costumerGroup, leadCategory, leadType,
        systemType, bankAccount, bilingCategory, bilingItem, sites;
};
