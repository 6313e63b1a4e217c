#pragma once
// The electricity tariff groups, one page. Both power-limit units are taken as any value here.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::rate_list {

using Datum = Tariff<qb::Any, qb::Any>;
using Data = PagedList<Datum>;
using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;

struct RateResponseModel : Envelope<Data> {
    static std::optional<RateResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::rate_list

namespace crm {
using RateResponseModel = rate_list::RateResponseModel;
}
