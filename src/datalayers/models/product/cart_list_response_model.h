#pragma once
// The cart of a user or of a lead: one line per item, with its money computed on reading.
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"

namespace product {

struct DataCart {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> productId;
    std::optional<QString> qty;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<DataProductDetail> product;
    // Quantity times the item's price in whole rupiah; computed on reading, never written back.
    qint64 lineAmount = 0;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataCart::id),
        qb::field("user_id", &DataCart::userId),
        qb::field("project_id", &DataCart::projectId),
        qb::field("type", &DataCart::type),
        qb::field("product_id", &DataCart::productId),
        qb::field("qty", &DataCart::qty),
        qb::field("created_by", &DataCart::createdBy),
        qb::checked<QString>("updated_by"),
        qb::field("created_at", &DataCart::createdAt),
        qb::field("updated_at", &DataCart::updatedAt),
        qb::field("product", &DataCart::product)};

    // False (the cart reply is unreadable) without a whole quantity and a whole price, or when
    // their product leaves 64 bits.
    bool afterRead();
};

using CartListResponseModel = ListResponse<DataCart>;

}  // namespace product
