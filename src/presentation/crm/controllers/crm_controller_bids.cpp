// Bids in the CRM: the list load and the flexilease rate table.
#include "datalayers/service/remote/bid_service.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"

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
    QPointer<CrmController> self(this);
    const auto reply = co_await bidService_->fetchFlexileaseRate();
    if (!self || !reply || reply->status != true) co_return;
    bids_->flexiLeaseRate.assign(reply->data ? reply->data->data : QList<bid::rate_flexilease::Datum>{});
}
