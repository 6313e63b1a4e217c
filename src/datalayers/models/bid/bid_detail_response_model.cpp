/*
 * Fills in the derived members of a bid's records once their fields are read: a cost line gets its
 * total, and the bid gets its pictures, engineers, covers and surveyors recast to the lead's types
 * in one shared object.
 */
#include "datalayers/models/bid/bid_detail_response_model.h"

#include "datalayers/models/crm/crm_record_parts.h"
#include "platform/money.h"

namespace bid::bid_detail {

bool Cost::afterRead() {
    // The line is priced by its product, not by its own `price`.
    if (!qty || !product || !product->priceAmount) return false;
    const auto unit = qb::wholeAmount(*product->priceAmount);
    if (!unit) return false;
    // With qty 3 and a unit price of 200 the total is 600; if the product gives no value, the line
    // fails and lineTotal keeps its 0.
    const auto total = qb::checkedProduct(*qty, *unit);
    if (!total) return false;
    lineTotal = *total;
    return true;
}

bool BidDetail::afterRead() {
    auto p = std::make_shared<crm::RecordParts>();
    p->pictures = qb::recastList<crm::lead_detail::Cover>(imageInstallations);
    p->engineers = qb::recastList<crm::lead_detail::Engineer>(engineers);
    p->covers = qb::recastList<crm::lead_detail::Cover>(covers);
    p->surveyors = qb::recastList<crm::lead_detail::Surveyor>(surveyors);
    // Handed over only once filled, because parts points to const and cannot be changed through it
    // afterwards.
    parts = std::move(p);
    return true;
}

}  // namespace bid::bid_detail
