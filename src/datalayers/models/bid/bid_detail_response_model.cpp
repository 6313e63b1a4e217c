#include "datalayers/models/bid/bid_detail_response_model.h"

#include "platform/money.h"

namespace bid::bid_detail {

bool Cost::afterRead() {
    // The line is priced by its product, not by its own `price`.
    if (!qty || !product || !product->priceAmount) return false;
    const auto unit = qb::wholeAmount(*product->priceAmount);
    if (!unit) return false;
    const auto total = qb::checkedProduct(*qty, *unit);
    if (!total) return false;
    lineTotal = *total;
    return true;
}

}  // namespace bid::bid_detail
