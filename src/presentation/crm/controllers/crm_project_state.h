#pragma once
// Projects in the CRM: the open project with its stage pictures (emptied by each opening), and,
// free of the record, the list with its paging and search, the direct project form and the
// picture uploads' picked files.
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QStringList>

// The stage pictures of the open project are the stage table's lists, a group of their own over
// the same record.
struct CrmProjectState : qb::Group<CrmProjectState>, ProjectStageImages {
    explicit CrmProjectState(qb::OpenRecord& record) : qb::Group<CrmProjectState>(record), ProjectStageImages(record) {}
    qb::RecordTicket ticket() const { return qb::Group<CrmProjectState>::ticket(); }

    // ---- The open project ----
    qb::GroupRx<bool> directProject{false};
    qb::GroupRx<QString> projectId;
    qb::GroupRx<project::ProjectDetailRecord> projectDetail;

    // ---- Free: each outlives an opening ----
    // The list, its page and search.
    qb::RxList<project::project_list::Datum> projectList;
    qb::Rx<int> paggingProjectList{1};
    qb::Rx<PageMeta> projectMeta;
    TextFieldHolder searchProject;
    qb::Rx<bool> isLoadingProject{false};
    // "yyyy-MM-dd"; today once the controller starts.
    qb::Rx<QString> imageDate;

    // The direct project form, beside the lead form's values it shares (contact, address,
    // category, type, client name, description, electrical use, monthly bill, project status)
    // and the record's `amountFinal` and `ppnField`: what the user types and chooses, which its
    // openers ("Add Direct Project", the project's "Edit") set.
    qb::Rx<QString> projectDate;
    // The form's shown date, "dd MMMM y" with English month names.
    qb::Rx<QString> projectDateText;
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

    // A stage picture upload: the files the user picked (paths); its description is the grid
    // state's `descUploadSurvey`, which every picture upload shares.
    qb::RxList<QString> imageFileMulti;
};
