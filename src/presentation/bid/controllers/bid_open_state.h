#pragma once
// The open bid: its id and stage, the route's link arguments, the report the bid page shows, the
// record with its flexilease terms, and the rate table and connections its reports read.
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/bid/connection_list_bid_response_model.h"
#include "platform/rx.h"

#include <QString>

struct BidOpenState {
    qb::Rx<QString> bidId;
    qb::Rx<QString> statusSub{QStringLiteral("Offer")};
    // "Bid" for a bid.
    qb::Rx<QString> isStatusCRM;
    // "Bid Report" asks for the report dialog.
    qb::Rx<QString> isNotif;
    qb::Rx<QString> bidTitle;
    // 0 the survey report, 1 the proposal report.
    qb::Rx<int> reportIndex{0};
    qb::Rx<bool> isSubmitting{false};
    qb::Rx<bid::BidDetailRecord> bidDetail;
    qb::Rx<bool> isLoadingDetail{false};
    qb::Rx<bool> directProject{false};
    // Lease terms of the offer: deposit percent and years.
    qb::Rx<int> depositAdjustment{20};
    qb::Rx<int> durationAdjustment{20};
    qb::Rx<double> currentTotal{0.0};
    qb::RxList<bid::rate_flexilease::Datum> flexiLeaseRate;
    qb::RxList<bid::connection_list::Datum> connectionListBid;
};
