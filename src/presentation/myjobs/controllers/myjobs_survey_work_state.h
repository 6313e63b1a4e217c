#pragma once
// The site survey of the open job: its buildings with the open one's pictures, values, "Others"
// and calculation (the CRM's survey group, worked by the shared survey work), its engineering
// contact persons, the picked files and upload notes, and the calculation page's edit mode.
#include "datalayers/models/crm/building_list.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"

#include <QString>

struct MyjobsSurveyWorkState {
    qb::RxList<crm::building_list::Datum> buildingList;
    // The open building. Its `calculationDetail` is this screen's `calculationSurveyData` and its
    // `calculationSurveyData` flag this screen's `hasCalculationData` (MyjobsController maps them).
    CrmSurveyState survey;
    CrmContactPersonState contacts;
    // One picked file (connection pictures, the engineering report) and the files of every
    // multi-file upload, in picked order.
    qb::Rx<QString> imageFile;
    qb::RxList<QString> imageFileMulti;
    // The notes of a picture upload and of a new "Others" subject.
    TextFieldHolder descUploadSurvey;
    qb::Rx<bool> isEditCalculation{false};
};
