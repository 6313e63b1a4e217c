#pragma once
// The CRM controller's survey state as the source of the shared building loads (crm_controller*.cpp
// only): the open record's id, its stage, the CRM's calculation value by presence.
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/survey_reads.h"

inline surveyreads::BuildingSource crmBuildingSource(CrmController& c, CrmBuildingLoads* loads) {
    QPointer<CrmController> guard(&c);
    return surveyreads::BuildingSource{
        .owner = &c,
        .service = c.crmService(),
        .state = &c.survey(),
        .loads = loads,
        .recordId = c.openRecordId(),
        .stage = [guard] { return guard ? guard->shared().statusSub() : QString(); },
        .calculationByPresence = true,
    };
}
