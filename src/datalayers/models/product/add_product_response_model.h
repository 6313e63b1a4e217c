/*
 * Describes the record returned after an add, wrapped in `Envelope`. Its keys are those of a cart
 * line, with a quantity and a user, rather than the name and price of a catalogue item.
 */
#pragma once
#include "datalayers/models/global/paged_list.h"

namespace product {

struct DataAddProduct {
    std::optional<QString> id;
    std::optional<QString> qty;
    std::optional<QString> type;
    std::optional<QString> userId;
    std::optional<QString> createdBy;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
    // `product_id` has its type checked but no member to hold it, so code that needs the product
    // must keep the id it sent.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataAddProduct::id),
        qb::field("qty", &DataAddProduct::qty),
        qb::checked<QString>("product_id"),
        qb::field("type", &DataAddProduct::type),
        qb::field("user_id", &DataAddProduct::userId),
        qb::field("created_by", &DataAddProduct::createdBy),
        qb::field("updated_at", &DataAddProduct::updatedAt),
        qb::field("created_at", &DataAddProduct::createdAt)};
};

using AddProductResponseModel = Envelope<DataAddProduct>;

}  // namespace product
