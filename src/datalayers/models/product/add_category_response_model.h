/*
 * Describes the reply to adding a product category, with the new record wrapped in
 * `StatusResponse`.
 */
#pragma once
#include "datalayers/models/product/paged_data.h"

namespace product {

// Every member is optional, `id` included, so check it before using the new category's id.
struct DataAddCategory {
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    std::optional<QString> id;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
    // "initial" is checked as text but has no member, so its value cannot be read from this
    // record.
    static constexpr auto fields = std::tuple{
        qb::field("name", &DataAddCategory::name),
        qb::field("desc", &DataAddCategory::desc),
        qb::field("status", &DataAddCategory::status),
        qb::checked<QString>("initial"),
        qb::field("created_by", &DataAddCategory::createdBy),
        qb::field("id", &DataAddCategory::id),
        qb::field("updated_at", &DataAddCategory::updatedAt),
        qb::field("created_at", &DataAddCategory::createdAt)};
};

using AddCategoryResponseModel = StatusResponse<DataAddCategory>;

}  // namespace product
