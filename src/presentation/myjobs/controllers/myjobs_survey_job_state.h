#pragma once
// The open survey job: before the surveyor approved it and once approved.
#include "datalayers/models/myjobs/myjobs_info_survey_response.h"
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"
#include "platform/rx.h"

struct MyjobsSurveyJobState {
    qb::Rx<myjobs::InfoSurvey> infoSurvey;
    qb::Rx<myjobs::DataSurvey> detailSurvey;
    // The signed-in surveyor's status on the job: "Waiting", "Accepted", "Approved", "Rejected"
    // or empty.
    qb::Rx<QString> statusSurveyor;
    // The job's stage; its survey can be worked only in "Survey".
    qb::Rx<QString> statusSub;
    qb::Rx<bool> selfSurveyFlag{false};
};
