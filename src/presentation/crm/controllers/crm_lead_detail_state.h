#pragma once
// The open lead and what its detail page edits first; emptied by each opening.
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "platform/rx.h"
#include "platform/state_group.h"

struct CrmLeadDetailState : qb::Group<CrmLeadDetailState> {
    using Group::Group;
    qb::GroupRx<crm::DataDetail> leadDetail;
    qb::GroupRx<int> priority{0};
    qb::GroupRx<bool> selfSurveyFlag{false};
    // Contact ids of the surveyors assigned to the open lead.
    qb::GroupRxList<QString> surveyorIds;
    // The record's cover pictures (the print page's "Cover" tab); every record load sets them.
    qb::GroupRxList<crm::lead_detail::Cover> coverImages;
};
