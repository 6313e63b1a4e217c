#pragma once
// What the survey report reads of the bid host beyond the open bid's own state: the upload fields
// a bid never uses, and the lead and project holders, which stay empty (the bid page shows a bid).
// Free: nothing writes them, so no opening has anything of them to empty.
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QString>

struct BidReportState {
    TextFieldHolder descUploadSurvey;
    qb::Rx<QString> image;
    qb::RxList<QString> imageFileMulti;
    qb::Rx<crm::lead_detail::DataDetail> leadDetail;
    qb::Rx<project::project_detail::ProjectDetail> projectDetail;
};
