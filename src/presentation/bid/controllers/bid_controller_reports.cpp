// The bid controller as host of the survey and proposal reports: the members of its own groups;
// the open bid's record, documents, buildings and connections are `RecordReportHost`'s, on
// `bidId` and the bid's stage.
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/bid/connection_list_bid_response_model.h"
#include "datalayers/service/remote/bid_service.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "presentation/bid/controllers/bid_record_state.h"
#include "presentation/bid/controllers/bid_report_state.h"

const qb::RxRead<QString>& BidController::isStatusCRM() { return bid_->isStatusCRM; }
const qb::RxRead<QString>& BidController::statusSub() { return bid_->statusSub; }
const qb::RxRead<crm::lead_detail::DataDetail>& BidController::leadDetail() { return reports_->leadDetail; }
const qb::RxRead<bid::bid_detail::BidDetail>& BidController::bidDetail() { return bid_->bidDetail; }
const qb::RxRead<project::project_detail::ProjectDetail>& BidController::projectDetail() { return reports_->projectDetail; }
const qb::RxRead<bool>& BidController::directProject() { return bid_->directProject; }
const qb::RxRead<int>& BidController::depositAdjustment() { return bid_->depositAdjustment; }
const qb::RxRead<int>& BidController::durationAdjustment() { return bid_->durationAdjustment; }
const qb::RxRead<double>& BidController::currentTotal() { return bid_->currentTotal; }
// The flexilease tab's sliders and chart: the user's own choice, for the bid open now.
void BidController::setDepositAdjustment(int percent) { bid_->depositAdjustment.set(bid_->ticket(), percent); }
void BidController::setDurationAdjustment(int years) { bid_->durationAdjustment.set(bid_->ticket(), years); }
void BidController::setCurrentTotal(double total) { bid_->currentTotal.set(bid_->ticket(), total); }
qb::RxList<bid::rate_flexilease::Datum>& BidController::flexiLeaseRate() { return bid_->flexiLeaseRate; }
qb::Rx<QString>& BidController::idCreated() { return list_->idCreated; }

// The screen's rate table, whichever bid is open; a reply without `data` keeps it.
QCoro::Task<> BidController::fetchFlexileaseRate() {
    if (!bidService_) co_return;
    const qb::OwnTicket alive = ownerTicket();
    const auto reply = co_await bidService_->fetchFlexileaseRate();
    if (!alive.lives()) co_return;
    assignRows(reply, bid_->flexiLeaseRate, false);
}

QCoro::Task<> BidController::fetchContectionListBid() {
    if (!bidService_) co_return;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await bidService_->fetchContectionListBid(bid_->bidId());
    if (!life.lives()) co_return;
    assignRows(reply, bid_->connectionListBid, life, false);
}
