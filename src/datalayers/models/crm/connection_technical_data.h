#pragma once
// The technical specification of one grid connection. Its tariff takes "updated_by" as any value.
#include "datalayers/models/crm/connection_detail.h"

namespace crm::technical_data {

using Rate = Tariff<qb::Any, OptText>;
using Detail = ConnectionDetail<Rate>;
using ImageConnection = Detail::ImageConnection;
using Project = Detail::Project;
using Data = Detail::Data;

struct LeadConnectionDetailTechnicalSpesificationResponseModel : Envelope<Data> {
    static std::optional<LeadConnectionDetailTechnicalSpesificationResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::technical_data

namespace crm {
using LeadConnectionDetailTechnicalSpesificationResponseModel =
    technical_data::LeadConnectionDetailTechnicalSpesificationResponseModel;
}
