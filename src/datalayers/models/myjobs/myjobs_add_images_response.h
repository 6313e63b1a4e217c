#pragma once
// The reply of an engineering report picture upload: the stored picture.
#include "datalayers/models/global/paged_list.h"

namespace myjobs::add_images {

// The stored picture; every key a text.
struct Data {
    std::optional<QString> projectId;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> desc;
    std::optional<QString> createdBy;
    std::optional<QString> image;
    std::optional<QString> id;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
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

struct MyJobsAddImageResponseModel : Envelope<Data> {};

}  // namespace myjobs::add_images

namespace myjobs {
using MyJobsAddImageResponseModel = add_images::MyJobsAddImageResponseModel;
}  // namespace myjobs
