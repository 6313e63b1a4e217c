/*
 * Maps the six keys of a newly created connection to text members and wraps them in Envelope; the
 * record is much shorter than a row of the connection list.
 */
#pragma once
// The grid connection just added.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::connection_add {

struct Data {
    OptText projectId;
    OptText connectionName;
    OptText createdBy;
    OptText id;
    OptText updatedAt;
    OptText createdAt;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &Data::projectId),
        qb::field("connection_name", &Data::connectionName),
        qb::field("created_by", &Data::createdBy),
        qb::field("id", &Data::id),
        qb::field("updated_at", &Data::updatedAt),
        qb::field("created_at", &Data::createdAt)};
};

struct ConnectionAddResponseModel : Envelope<Data> {
    // The result may be empty; check it before taking the new connection's id.
    static std::optional<ConnectionAddResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::connection_add

namespace crm {
using ConnectionAddResponseModel = connection_add::ConnectionAddResponseModel;
}
