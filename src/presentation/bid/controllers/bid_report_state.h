#pragma once
// What the survey report reads of the open bid beside its buildings: the building list, the
// engineering contacts, the grid connections, and the upload fields a bid never uses. The lead
// and project holders stay empty (the bid page shows a bid).
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QString>

struct BidReportState {
    qb::RxList<crm::building_list::Datum> buildingList;
    qb::RxList<crm::contact_person_list::Datum> contactPersonEngineerList;
    qb::RxList<crm::connection_list::Datum> gridLeadList;
    TextFieldHolder descUploadSurvey;
    qb::Rx<QString> image;
    qb::RxList<QString> imageFileMulti;
    qb::Rx<bool> isEdit{false};
    qb::Rx<crm::lead_detail::DataDetail> leadDetail;
    qb::Rx<project::project_detail::ProjectDetail> projectDetail;
};
