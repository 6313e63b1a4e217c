/*
 * Describes the sub category returned after an add, wrapped in `Envelope`. It keeps fewer values
 * than the list row `DataSubCategory`, so the two are not interchangeable.
 */
#pragma once
#include "datalayers/models/global/paged_list.h"

namespace product {

struct DataAddSubCategory {
    std::optional<QString> name;
    std::optional<QString> price;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    std::optional<QString> id;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
    // `product_category_id` and `uoms` are checked as texts and then dropped; a caller that needs
    // the parent category or the units must take them from its request or from a list row.
    static constexpr auto fields = std::tuple{
        qb::checked<QString>("product_category_id"),
        qb::field("name", &DataAddSubCategory::name),
        qb::checked<QString>("uoms"),
        qb::field("price", &DataAddSubCategory::price),
        qb::field("status", &DataAddSubCategory::status),
        qb::field("created_by", &DataAddSubCategory::createdBy),
        qb::field("id", &DataAddSubCategory::id),
        qb::field("updated_at", &DataAddSubCategory::updatedAt),
        qb::field("created_at", &DataAddSubCategory::createdAt)};
};

using AddSubCategoryResponseModel = Envelope<DataAddSubCategory>;

}  // namespace product
