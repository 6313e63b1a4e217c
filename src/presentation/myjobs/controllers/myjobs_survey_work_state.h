#pragma once
// The site survey of the open job: its buildings with the open one's pictures, values, "Others"
// and calculation (the CRM's survey group, worked by the shared survey work) and its engineering
// contact persons, both bound to the open job; and, free of the job, the picked files and upload
// notes and the calculation page's edit mode.
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"

#include <QString>

struct MyjobsSurveyWorkState {
    explicit MyjobsSurveyWorkState(qb::OpenRecord& job) : survey(job), contacts(job) {}

    // The open building. Its `calculationDetail` is this screen's `calculationSurveyData` and its
    // `calculationSurveyData` flag this screen's `hasCalculationData` (MyjobsController maps them).
    CrmSurveyState survey;
    CrmContactPersonState contacts;

    // ---- Free: each outlives an opening ----
    // One picked file (connection pictures, the engineering report) and the files of every
    // multi-file upload, in picked order: the user's picks.
    qb::Rx<QString> imageFile;
    qb::RxList<QString> imageFileMulti;
    // The notes of a picture upload and of a new "Others" subject (text being typed).
    TextFieldHolder descUploadSurvey;
    // The calculation page's mode: false whenever the page opens.
    qb::Rx<bool> isEditCalculation{false};
};
