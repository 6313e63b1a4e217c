#pragma once
// Projects in the CRM: the list with its paging and search, the open project with its stage
// pictures, the direct project form and the picture uploads.
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "platform/rx.h"

#include <QStringList>

// The stage pictures of the open project are the stage table's lists.
struct CrmProjectState : ProjectStageImages {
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
    // The form's shown date, "dd MMMM y" with English month names.
    qb::Rx<QString> projectDateText;

    // The direct project form, beside the lead form's values it shares (contact, address,
    // category, type, client name, description, electrical use, monthly bill, project status)
    // and the record's `amountFinal` and `ppnField`.
    TextFieldHolder projectName;
    TextFieldHolder projectNo;
    TextFieldHolder capacity;
    TextFieldHolder storageCapacity;
    TextFieldHolder projectSub;
    TextFieldHolder contractNo;
    qb::Rx<QString> groupId;
    qb::Rx<QString> systemType;
    qb::Rx<bool> hasSystemData{false};
    // Outcome of the last add; false also when it ended without a reply.
    qb::Rx<bool> isAddProjectSuccess{false};

    // A stage picture upload: the files picked (paths); its description is the grid state's
    // `descUploadSurvey`, which every picture upload shares.
    qb::RxList<QString> imageFileMulti;
};
