#pragma once
// The state of "/project", by field group: the list with its search and paging, the screen's own
// fields that outlive an opening (the route's link, the busy flag, the rate table), the open
// project's group, and the upload fields its reports never use.
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QString>

// Free: outlives an opening (the page shown, the search typed, the signed-in user).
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

// Free: outlives an opening. The route's link arguments, the busy flag of the latest project load
// (its `qb::LatestLoad` ends it) and the administrator's rate table, whichever project is open.
struct ProjectScreenState {
    // "Project Report" asks for the report dialog; `notifTitle` heads it.
    qb::Rx<QString> isNotif;
    qb::Rx<QString> notifTitle;
    qb::Rx<bool> isLoadingDetail{false};
    qb::RxList<bid::rate_flexilease::Datum> flexiLeaseRate;
};

// The open project beside the record's shared groups: emptied by each opening, written only with
// a ticket of it.
struct ProjectOpenState : qb::Group<ProjectOpenState> {
    using Group::Group;
    qb::GroupRx<QString> projectId;
    qb::GroupRx<QString> statusSub;
    // The project row's `status`.
    qb::GroupRx<QString> isStatusCRM;
    qb::GroupRx<project::ProjectDetailRecord> projectDetail;
    qb::GroupRx<bool> directProject{false};
    // Lease terms of the offer: deposit percent and years.
    qb::GroupRx<int> depositAdjustment{20};
    qb::GroupRx<int> durationAdjustment{20};
    qb::GroupRx<double> currentTotal{0.0};
    // The lead and bid holders stay empty: the pages show a project.
    qb::GroupRx<crm::lead_detail::DataDetail> leadDetail;
    qb::GroupRx<bid::bid_detail::BidDetail> bidDetail;
};

// Free: typed text and picked files of uploads the project's reports never offer.
struct ProjectReportState {
    TextFieldHolder descUploadSurvey;
    qb::RxList<QString> imageFileMulti;
};
