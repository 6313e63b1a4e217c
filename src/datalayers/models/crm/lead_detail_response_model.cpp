#include "datalayers/models/crm/lead_detail_response_model.h"

#include "datalayers/models/crm/crm_record_parts.h"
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

bool DataDetail::afterRead() {
    // A lead's `images` are both its installation pictures and its stages'.
    auto p = std::make_shared<RecordParts>();
    p->pictures = qb::recastList<Cover>(images);
    p->stagePictures = p->pictures;
    p->engineers = engineers;
    p->covers = covers;
    p->surveyors = surveyors;
    parts = std::move(p);
    return true;
}

}  // namespace crm::lead_detail
