#pragma once
// Bids in the CRM: the list with its paging and search, the open bid and its flexilease terms.
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

struct CrmBidState {
    qb::RxList<bid::bid_list::Datum> bidList;
    qb::Rx<int> bidPage{1};
    qb::Rx<PageMeta> bidMeta;
    TextFieldHolder searchBid;
    qb::Rx<bool> isLoadingBid{false};
    qb::Rx<QString> bidId;
    qb::Rx<bid::BidDetailRecord> bidDetail;
    // Lease terms of the offer: years and deposit percent.
    static constexpr int kInitialTerm = 20;
    qb::Rx<int> depositAdjustment{kInitialTerm};
    qb::Rx<int> durationAdjustment{kInitialTerm};
    qb::Rx<double> currentTotal{0.0};
    qb::RxList<bid::rate_flexilease::Datum> flexiLeaseRate;
};
