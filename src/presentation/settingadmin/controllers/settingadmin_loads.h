#pragma once
// The latest load of each settings list: an older reply is dropped.
#include "platform/open_record.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

struct SettingadminController::Loads {
    qb::LatestLoad commision, flexileaseRate, skills, ratePln, contactType, costumerGroup, leadCategory, leadType,
        systemType, bankAccount, bilingCategory, bilingItem, sites;
    // The commission tier whose "Edit" was pressed last: the next "Edit", or any move to another
    // table or page, ends it, and a read still on its way for it fills no form.
    qb::OpenRecord commisionEdit;
};
