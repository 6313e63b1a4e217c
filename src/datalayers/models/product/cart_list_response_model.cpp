/*
 * Computes the money of a cart line once its keys are read.
 */
#include "datalayers/models/product/cart_list_response_model.h"

#include "platform/money.h"

namespace product {

bool DataCart::afterRead() {
    if (!qty || !product || !product->priceAmount) return false;
    const auto count = qb::wholeAmount(*qty);
    const auto price = qb::wholeAmount(*product->priceAmount);
    if (!count || !price) return false;
    // Quantity 3 at 150000 gives 450000; `lineAmount` stays 0 on every failing path.
    const auto amount = qb::checkedProduct(*count, *price);
    if (!amount) return false;
    lineAmount = *amount;
    return true;
}

}  // namespace product
