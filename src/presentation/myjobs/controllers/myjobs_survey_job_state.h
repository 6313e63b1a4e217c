#pragma once
// The open survey job: before the surveyor approved it and once approved; emptied by each
// opening of a job.
#include "datalayers/models/myjobs/myjobs_info_survey_response.h"
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"
#include "platform/rx.h"
#include "platform/state_group.h"

struct MyjobsSurveyJobState : qb::Group<MyjobsSurveyJobState> {
    using Group::Group;

    qb::GroupRx<myjobs::InfoSurvey> infoSurvey;
    qb::GroupRx<myjobs::DataSurvey> detailSurvey;
    // The signed-in surveyor's status on the job: "Waiting", "Accepted", "Approved", "Rejected"
    // or empty.
    qb::GroupRx<QString> statusSurveyor;
    // The job's stage; its survey can be worked only in "Survey".
    qb::GroupRx<QString> statusSub;
    qb::GroupRx<bool> selfSurveyFlag{false};
};
