#include "datalayers/models/project/project_detail_response_model.h"

#include "platform/money.h"

namespace project::project_detail {

bool Cost::afterRead() {
    if (!qty || !price) return false;
    const auto unit = qb::wholeAmount(*price);
    if (!unit) return false;
    const auto total = qb::checkedProduct(*qty, *unit);
    if (!total) return false;
    lineTotal = *total;
    return true;
}

}  // namespace project::project_detail
