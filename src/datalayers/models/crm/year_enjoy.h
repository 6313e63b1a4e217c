#pragma once
// The yearly enjoy information of one grid connection. Its tariff takes "updated_by" as text only.
#include "datalayers/models/crm/connection_detail.h"

namespace crm::year_enjoy {

using Rate = Tariff<OptText, OptText>;
using Detail = ConnectionDetail<Rate>;
using ImageConnection = Detail::ImageConnection;
using Project = Detail::Project;
using Data = Detail::Data;

struct LeadConnectionDetailYearEnjoyResponseModel : Envelope<Data> {
    static std::optional<LeadConnectionDetailYearEnjoyResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::year_enjoy

namespace crm {
using LeadConnectionDetailYearEnjoyResponseModel = year_enjoy::LeadConnectionDetailYearEnjoyResponseModel;
}
