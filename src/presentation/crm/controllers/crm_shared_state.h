#pragma once
// What several CRM pages share: the signed-in user, the open record's kind and stage, the busy
// flags of forms and record loads, and the master lists of the lead and project forms.
#include "datalayers/models/settingadmin/master_list_response.h"
#include "platform/rx.h"

#include <QString>

struct CrmSharedState {
    qb::Rx<bool> isEdit{false};
    // Empty when the sign-in store holds none: such a user has no back-office role and owns
    // no record.
    qb::Rx<QString> userRole;
    qb::Rx<QString> idCreated;
    qb::Rx<bool> isSubmitting{false};
    qb::Rx<bool> isLoadingDetail{false};
    qb::Rx<QString> leadId;
    qb::Rx<QString> statusSub;
    // "Lead", "Bid" or "Project".
    qb::Rx<QString> isStatusCRM;
    // A deep link's kind of record ("Lead", "Bid", "Project") and the heading of its dialog.
    qb::Rx<QString> isNotif;
    qb::Rx<QString> notifName;

    qb::RxList<QString> leadCategoryList;
    qb::Rx<bool> isLoadingCategory{false};
    qb::RxList<QString> leadTypeList;
    qb::Rx<bool> isLoadingLeadType{false};
    qb::RxList<QString> systemTypeList;
    qb::RxList<settingadmin::CostumerGroupDatum> costumerGroupList;
};
