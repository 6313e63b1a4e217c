#pragma once
// The My Jobs screen, its two job lists and the job the screen opened or was opened for.
#include "datalayers/models/myjobs/myjobs_installation_list_response.h"
#include "datalayers/models/myjobs/myjobs_survey_list_response.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

struct MyjobsListState {
    // 0 the survey jobs, 1 the installation jobs.
    qb::Rx<int> menuIndex{0};
    // The one search of both lists (sent as client name and as lead number).
    TextFieldHolder searchController;
    // The signed-in user's id; empty without one.
    qb::Rx<QString> idUser;
    // Empty (all), "Waiting", "Approved" or "Rejected".
    qb::Rx<QString> statusFilter;
    qb::Rx<int> pageSurvey{1};
    qb::Rx<PageMeta> metaSurvey;
    qb::Rx<int> pageInstallation{1};
    qb::Rx<PageMeta> metaInstallation;
    qb::RxList<myjobs::survey_list::Datum> surveyList;
    // Per row of `surveyList`, the signed-in user's surveyor record of that job, or nothing.
    qb::RxList<std::optional<myjobs::survey_list::Surveyor>> mySurveyorList;
    qb::RxList<myjobs::installation_list::Datum> installationList;
    qb::Rx<bool> isLoadingSurvey{false};
    qb::Rx<bool> isLoadingInstallation{false};
    // A job load runs (survey info, survey detail or installation detail); the latest one
    // started (`detailLoads`) ends it.
    qb::Rx<bool> isLoadingDetail{false};
    qb::LatestLoad detailLoads;
    // The open job's (lead's) id.
    qb::Rx<QString> leadId;
    // The open job's lifetime: opening another job empties what this one showed and drops every
    // reply still on its way for it.
    qb::OpenRecord openJob;
    // "Survey Jobs" or "Engineer Jobs" when a notification opened the screen.
    qb::Rx<QString> isNotif;
};
