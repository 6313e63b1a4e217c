#include "datalayers/models/crm/lead_detail_response_model.h"

#include "platform/money.h"

namespace crm::lead_detail {

bool Cost::afterRead() {
    if (!qty) return false;
    // A price that no reading makes a whole amount leaves this line's figures empty; the rest of
    // the record still loads.
    unitPrice = price ? qb::priceWithoutZeroCents(*price) : std::nullopt;
    lineTotal = unitPrice ? qb::checkedProduct(*qty, *unitPrice) : std::nullopt;
    return true;
}

}  // namespace crm::lead_detail
