/*
 * Maps the nine keys of one uploaded file's record to text members and wraps that record in
 * Envelope. The plain name Data cannot clash with that of another reply, since it lives in a
 * namespace of its own; the alias in crm exposes the whole reply.
 */
#pragma once
// The reply of a document or connection-picture upload: the stored file.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::add_image {

struct Data {
    OptText projectId;
    OptText category;
    OptText type;
    OptText desc;
    OptText createdBy;
    OptText image;
    OptText id;
    OptText updatedAt;
    OptText createdAt;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &Data::projectId),
        qb::field("category", &Data::category),
        qb::field("type", &Data::type),
        qb::field("desc", &Data::desc),
        qb::field("created_by", &Data::createdBy),
        qb::field("image", &Data::image),
        qb::field("id", &Data::id),
        qb::field("updated_at", &Data::updatedAt),
        qb::field("created_at", &Data::createdAt)};
};

struct AddImageResponseModel : Envelope<Data> {
    // The result is optional, so test it before reading any member.
    static std::optional<AddImageResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::add_image

namespace crm {
using AddImageResponseModel = add_image::AddImageResponseModel;
}
