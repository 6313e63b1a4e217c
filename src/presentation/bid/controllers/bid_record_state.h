#pragma once
// The open bid: its id, stage and kind, the report its page shows, the record with its flexilease
// terms and its connections as the bid service reads them (emptied by each opening), and, free of
// the record, the route's link arguments, the busy flags and the rate table.
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/bid/connection_list_bid_response_model.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QString>

struct BidRecordState : qb::Group<BidRecordState> {
    using Group::Group;

    // ---- The open bid ----
    qb::GroupRx<QString> bidId;
    qb::GroupRx<QString> statusSub{QStringLiteral("Offer")};
    // "Bid" for a bid.
    qb::GroupRx<QString> isStatusCRM;
    // 0 the survey report, 1 the proposal report.
    qb::GroupRx<int> reportIndex{0};
    qb::GroupRx<bid::BidDetailRecord> bidDetail;
    qb::GroupRx<bool> directProject{false};
    // Lease terms of the offer: deposit percent and years.
    static constexpr int kInitialTerm = 20;
    qb::GroupRx<int> depositAdjustment{kInitialTerm};
    qb::GroupRx<int> durationAdjustment{kInitialTerm};
    qb::GroupRx<double> currentTotal{0.0};
    qb::GroupRxList<bid::connection_list::Datum> connectionListBid;

    // ---- Free: each outlives an opening ----
    // The route's arguments: "Bid Report" asks for the report dialog, headed by the link's name.
    qb::Rx<QString> isNotif;
    qb::Rx<QString> bidTitle;
    // A decision's busy flag belongs to that decision; the detail's to the latest load.
    qb::Rx<bool> isSubmitting{false};
    qb::Rx<bool> isLoadingDetail{false};
    // A master list, whichever bid is open.
    qb::RxList<bid::rate_flexilease::Datum> flexiLeaseRate;
};
