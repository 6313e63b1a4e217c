#pragma once
// What several CRM pages share: the open record's kind, stage and lead id (emptied by each
// opening), and, free of the record, the signed-in user, the busy flags of forms and record
// loads, a deep link's arguments and the master lists of the lead and project forms.
#include "datalayers/models/settingadmin/master_list_response.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QString>

struct CrmSharedState : qb::Group<CrmSharedState> {
    using Group::Group;

    // ---- The open record ----
    qb::GroupRx<QString> leadId;
    qb::GroupRx<QString> statusSub;
    // "Lead", "Bid" or "Project".
    qb::GroupRx<QString> isStatusCRM;

    // ---- Free: each outlives an opening ----
    // The form's mode, which its openers set ("Add Lead" clears it, the pencil sets it).
    qb::Rx<bool> isEdit{false};
    // The signed-in user. Empty when the sign-in store holds none: such a user has no
    // back-office role and owns no record.
    qb::Rx<QString> userRole;
    qb::Rx<QString> idCreated;
    // A write's busy flag belongs to that write; the record load's to the latest load.
    qb::Rx<bool> isSubmitting{false};
    qb::Rx<bool> isLoadingDetail{false};
    // A deep link's kind of record ("Lead", "Bid", "Project") and the heading of its dialog: the
    // route's arguments, read before the link's record opens.
    qb::Rx<QString> isNotif;
    qb::Rx<QString> notifName;
    // Master lists.
    qb::RxList<QString> leadCategoryList;
    qb::Rx<bool> isLoadingCategory{false};
    qb::RxList<QString> leadTypeList;
    qb::Rx<bool> isLoadingLeadType{false};
    qb::RxList<QString> systemTypeList;
    qb::RxList<settingadmin::CostumerGroupDatum> costumerGroupList;
};
