#pragma once
// The state of "/project", by field group: the list with its search and paging, the open project
// with the route's link arguments and its flexilease terms, and the report fields that stay empty.
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QString>

struct ProjectListState {
    // 0 "Project Reference", the only entry.
    qb::Rx<int> menuIndex{0};
    TextFieldHolder searchController;
    qb::RxList<project::project_list::Datum> projectList;
    qb::Rx<PageMeta> projectMeta;
    qb::Rx<int> projectPage{1};
    qb::Rx<bool> isLoadingList{false};
    // As stored; empty when the sign-in store holds none.
    qb::Rx<QString> userRole;
    qb::Rx<QString> idCreated;
};

struct ProjectOpenState {
    qb::Rx<QString> projectId;
    qb::Rx<QString> statusSub;
    // The project row's `status`.
    qb::Rx<QString> isStatusCRM;
    // "Project Report" asks for the report dialog; `notifTitle` heads it.
    qb::Rx<QString> isNotif;
    qb::Rx<QString> notifTitle;
    qb::Rx<project::ProjectDetailRecord> projectDetail;
    qb::Rx<bool> isLoadingDetail{false};
    qb::Rx<bool> directProject{false};
    // Lease terms of the offer: deposit percent and years.
    qb::Rx<int> depositAdjustment{20};
    qb::Rx<int> durationAdjustment{20};
    qb::Rx<double> currentTotal{0.0};
    qb::RxList<bid::rate_flexilease::Datum> flexiLeaseRate;
};

// The upload fields a project's reports never use; the lead and bid holders stay empty (the
// pages show a project).
struct ProjectReportState {
    TextFieldHolder descUploadSurvey;
    qb::RxList<QString> imageFileMulti;
    qb::Rx<crm::lead_detail::DataDetail> leadDetail;
    qb::Rx<bid::bid_detail::BidDetail> bidDetail;
};
