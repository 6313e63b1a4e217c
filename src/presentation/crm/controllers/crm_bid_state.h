#pragma once
// Bids in the CRM: the open bid and its flexilease terms (emptied by each opening), and, free of
// the record, the list with its paging and search and the flexilease rate table.
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "platform/state_group.h"

struct CrmBidState : qb::Group<CrmBidState> {
    using Group::Group;

    // ---- The open bid ----
    qb::GroupRx<QString> bidId;
    qb::GroupRx<bid::BidDetailRecord> bidDetail;
    // Lease terms of the offer: years and deposit percent.
    static constexpr int kInitialTerm = 20;
    qb::GroupRx<int> depositAdjustment{kInitialTerm};
    qb::GroupRx<int> durationAdjustment{kInitialTerm};
    qb::GroupRx<double> currentTotal{0.0};

    // ---- Free: the list's page and search outlive an opening; the rates are a master list ----
    qb::RxList<bid::bid_list::Datum> bidList;
    qb::Rx<int> bidPage{1};
    qb::Rx<PageMeta> bidMeta;
    TextFieldHolder searchBid;
    qb::Rx<bool> isLoadingBid{false};
    qb::RxList<bid::rate_flexilease::Datum> flexiLeaseRate;
};
