// Bids in the CRM: the list with its paging and export, the flexilease rate table and offer, and
// the proposal and sales revisions of the open bid.
#include "datalayers/models/global/export_model_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/bid_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/alert/refusal_snack_bar.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "platform/alerts.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_record_state.h"

#include <QPointer>

namespace {
// The bid service's code for the list of every stage.
const QString kAllStages = QString();
}  // namespace

QCoro::Task<> CrmController::fetchBidList() {
    if (!bidService_) co_return;
    QPointer<CrmController> self(this);
    CrmBidState& s = *bids_;
    const int ticket = loads_->bids.begin();
    s.isLoadingBid = true;
    const auto reply = co_await bidService_->fetchBidList(s.bidPage(), kAllStages, roleFilter(), s.searchBid.text(),
                                                          leads_->orderType(), leads_->orderBy());
    if (!self || !loads_->bids.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        s.bidList.assign(reply->data ? reply->data->data : QList<bid::bid_list::Datum>{});
        s.bidMeta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingBid = false;
}

QCoro::Task<> CrmController::fetchFlexileaseRate() {
    if (!bidService_) co_return;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto reply = co_await bidService_->fetchFlexileaseRate();
    if (!alive.lives() || !reply || reply->status != true) co_return;
    bids_->flexiLeaseRate.assign(reply->data ? reply->data->data : QList<bid::rate_flexilease::Datum>{});
}

void CrmController::fetchBidWithPagination(int page) {
    bids_->bidPage = page;
    fetchBidList();
}

QCoro::Task<> CrmController::fetchExportBid() {
    if (!bidService_) co_return;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto reply = co_await bidService_->fetchExportBid(roleFilter(), leads_->orderType(), leads_->orderBy());
    if (!alive.lives()) co_return;
    // A failed export leaves nothing to download.
    leads_->exportUrl = reply && reply->status == true ? reply->data.value_or(QString()) : QString();
}

QCoro::Task<bool> CrmController::fetchFlexileaseOffer() {
    if (!bidService_) co_return false;
    const auto reply = co_await bidService_->fetchFlexileaseOffer(  // unguarded: the save's own outcome
        bids_->bidId(), QString::number(bids_->durationAdjustment()), QString::number(bids_->depositAdjustment()));
    if (!reply || reply->status != true) {
        // The reload that follows puts the saved terms back; the user sees why they went back.
        refusalSnackBar(reply ? reply->message : std::nullopt);
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Flexilease Offer Updated"));
    co_return true;
}

QCoro::Task<bool> CrmController::fetchUpdateProposalRevisionCost() {
    if (!bidService_) co_return false;
    bool whole = false;
    const int discount = record_->discountPercent.text().trimmed().toInt(&whole);
    if (!whole) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Update Product Revision Unsuccessful"));
        co_return false;
    }
    const auto reply = co_await bidService_->fetchUpdateProposalRevisionCost(  // unguarded: the save's own outcome
        bids_->bidId(), crmrecord::asArray(record_->costRequest()), discount);
    if (!reply || reply->status != true) {
        // The revision page stays open after a refusal; it says why the submit stopped.
        AlertVeltaro::errorSnackBar(QStringLiteral("Update Product Revision Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Update Product Revision Successful"));
    co_return true;
}

QCoro::Task<bool> CrmController::fetchUpdateProposalRevisionEngineer() {
    if (!bidService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString bid = bids_->bidId();
    const auto reply = co_await bidService_->fetchUpdateProposalRevisionEngineer(  // unguarded: the save's own outcome
        bid, crmrecord::asArray(record_->engineerRequest()));
    if (!reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Update Engineer Successful"));
    if (!life.lives()) co_return true;
    co_await fetchBidDetail(bid);  // unguarded: the record's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchSubmitProposalRevision() {
    if (!bidService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString bid = bids_->bidId();
    const auto reply = co_await bidService_->fetchSubmitProposalRevision(bid);  // unguarded: the step's own outcome
    if (!reply || reply->status != true) {
        // The proposal page stays open; the refusal is said once.
        refusalSnackBar(reply ? reply->message : std::nullopt);
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Submit Proposal Revision Successful"));
    if (!life.lives()) co_return true;
    co_await fetchBidDetail(bid);
    if (!life.lives()) co_return true;
    co_await fetchBidList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchUpdateSalesRevision() {
    if (!bidService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString bid = bids_->bidId();
    const auto reply = co_await bidService_->fetchUpdateSalesRevision(  // unguarded: the save's own outcome
        bid, crmrecord::asArray(record_->commissionRequest()));
    if (!reply || reply->status != true) {
        // The panel submits only after a saved commission, so it says why it stops.
        AlertVeltaro::errorSnackBar(QStringLiteral("Update Commision Sales Revision Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Update Commision Sales Revision Successful"));
    if (!life.lives()) co_return true;
    co_await fetchBidDetail(bid);  // unguarded: the record's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchSubmitSalesRevision() {
    if (!bidService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString bid = bids_->bidId();
    const auto reply = co_await bidService_->fetchSubmitSalesRevision(bid);  // unguarded: the step's own outcome
    if (!reply || reply->status != true) {
        // The commission page stays open; the refusal is said once.
        refusalSnackBar(reply ? reply->message : std::nullopt);
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Submit Sales Revision Successful"));
    if (!life.lives()) co_return true;
    co_await fetchBidDetail(bid);
    if (!life.lives()) co_return true;
    fetchBidList();
    co_return true;
}
