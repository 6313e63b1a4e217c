/*
 * Fills in the values that are derived once a project has been read: the total of each cost line
 * and the lists recast into the lead's types.
 */
#include "datalayers/models/project/project_detail_response_model.h"

#include "datalayers/models/crm/crm_record_parts.h"
#include "platform/money.h"

namespace project::project_detail {

bool Cost::afterRead() {
    // Tests presence, not value: a qty of 0 passes and gives a total of 0.
    if (!qty || !price) return false;
    const auto unit = qb::wholeAmount(*price);
    if (!unit) return false;
    const auto total = qb::checkedProduct(*qty, *unit);
    // A product that checkedProduct refuses also rejects the line, leaving `lineTotal` at 0.
    if (!total) return false;
    lineTotal = *total;
    return true;
}

bool ProjectDetail::afterRead() {
    // A project's `images` are both its installation pictures and its stages'.
    auto p = std::make_shared<crm::RecordParts>();
    p->pictures = qb::recastList<crm::lead_detail::Cover>(images);
    // Must follow the line above, whose recast list it reuses.
    p->stagePictures = p->pictures;
    p->engineers = qb::recastList<crm::lead_detail::Engineer>(engineers);
    p->covers = qb::recastList<crm::lead_detail::Cover>(covers);
    p->surveyors = qb::recastList<crm::lead_detail::Surveyor>(surveyors);
    parts = std::move(p);
    return true;
}

}  // namespace project::project_detail
