#pragma once
// Projects in the CRM: the list with its paging and search, the open project and the dates of
// its form and picture uploads.
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

struct CrmProjectState {
    qb::RxList<project::project_list::Datum> projectList;
    qb::Rx<int> paggingProjectList{1};
    qb::Rx<PageMeta> projectMeta;
    TextFieldHolder searchProject;
    qb::Rx<bool> isLoadingProject{false};
    qb::Rx<bool> directProject{false};
    qb::Rx<QString> projectId;
    qb::Rx<project::ProjectDetailRecord> projectDetail;
    // "yyyy-MM-dd"; today once the controller starts.
    qb::Rx<QString> imageDate;
    qb::Rx<QString> projectDate;
};
