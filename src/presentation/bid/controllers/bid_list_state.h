#pragma once
// The bid screen's list: the stage tab, search, order, page and rows, and the signed-in user.
// Free of the open bid: the list's page and search outlive an opening, and so does the user.
#include "datalayers/models/bid/bid_list_response.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QString>

struct BidListState {
    // 0 "Offer", 1 "Revised", 2 "Rejected", 3 "Approved": the list's stage code.
    qb::Rx<int> menuIndex{0};
    TextFieldHolder searchController;
    // Nothing on the screen changes the order: both go out empty.
    qb::Rx<QString> orderType;
    qb::Rx<QString> orderBy;
    qb::RxList<bid::bid_list::Datum> bidList;
    qb::Rx<int> bidPage{1};
    qb::Rx<PageMeta> bidMeta;
    qb::Rx<bool> isLoadingList{false};
    // As stored; empty when the sign-in store holds none.
    qb::Rx<QString> roles;
    qb::Rx<QString> idCreated;
};
