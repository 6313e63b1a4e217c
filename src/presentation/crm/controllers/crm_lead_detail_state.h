#pragma once
// The open lead and what its detail page edits first.
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "platform/rx.h"

struct CrmLeadDetailState {
    qb::Rx<crm::DataDetail> leadDetail;
    qb::Rx<int> priority{0};
    qb::Rx<bool> selfSurveyFlag{false};
    // Contact ids of the surveyors assigned to the open lead.
    qb::RxList<QString> surveyorIds;
    qb::RxList<crm::lead_detail::Cover> coverImages;
    // The open record's buildings.
    qb::RxList<crm::building_list::Datum> buildingList;
};
