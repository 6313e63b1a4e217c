// The shop as the CRM's product picker: the ticked cart lines become the cost lines of a lead or
// of a bid's proposal revision.
#include "datalayers/models/crm/costs_request.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/service/remote/bid_service.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"

namespace {

// One cost line per ticked line, in tick order: the product's id and the whole quantity.
QList<crm::CostList> costLines(const QList<CartLinePtr>& selected) {
    QList<crm::CostList> out;
    out.reserve(selected.size());
    for (const auto& line : selected) {
        crm::CostList cost;
        cost.type = QStringLiteral("Cost");
        if (line->product) cost.itemId = line->product->id;
        if (line->qty) {
            const auto qty = qb::wholeAmount(*line->qty);
            cost.qty = qty ? QString::number(*qty) : *line->qty;
        }
        out.append(cost);
    }
    return out;
}

}  // namespace

QCoro::Task<std::optional<GlobalResponse>> ProductClientController::goingToSaveProductOverviewCRM() {
    crm::CostsRequest request;
    request.cost = costLines(selectedCart());
    const QString lead = leadId();
    co_return co_await crmService_->fetchCostProductOverview(lead, request);  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<GlobalResponse>> ProductClientController::goingToSaveProductOverviewBid() {
    qb::Json cost = qb::Json::array();
    for (const auto& line : costLines(selectedCart())) cost.push_back(line.toMap());
    const QString bid = bidId();
    const int discount = discountPercent();
    co_return co_await bidService_->fetchUpdateProposalRevisionCost(bid, cost, discount);  // unguarded: returns the reply to its caller
}

QCoro::Task<> ProductClientController::goingToSaveProductOverview(int cartRouteId) {
    if (selectedCart.isEmpty() || isSavingProductOverview() || !(inCRM() || inBid())) co_return;
    const qb::OwnTicket life = life_.ticket();
    isSavingProductOverview = true;
    std::optional<GlobalResponse> reply;
    if (inCRM())
        reply = co_await goingToSaveProductOverviewCRM();
    else
        reply = co_await goingToSaveProductOverviewBid();
    // The route ended meanwhile (a log-out): nothing is left to close or to tell.
    if (!life.lives()) co_return;
    isSavingProductOverview = false;
    if (!reply || !reply->status.value_or(false)) {
        const QString message = reply ? reply->message.value_or(QString()) : QString();
        AlertVeltaro::errorSnackBar(message.isEmpty() ? QStringLiteral("Please try again..") : message);
        co_return;
    }
    // From here on only the navigator and the window's snackbar: closing the shop route ends
    // this controller.
    auto& nav = qb::Navigator::instance();
    nav.popRoute(cartRouteId);
    nav.popRoute(nav.currentPageRouteId(), true);
    AlertVeltaro::validSnackBar(QStringLiteral("Update Product Overview Successful"));
}
