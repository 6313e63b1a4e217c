/*
 * Pairs the members of two request records with their JSON keys and declares the members that turn
 * them into a body.
 */
#pragma once
// The bodies of the settings' billing item and billing category store and update.
#include "datalayers/models/finance/request/request_body.h"

namespace finance {

struct BillingItemRequestModel {
    std::optional<QString> categoryId;
    std::optional<QString> name;
    std::optional<QString> desc;
    static constexpr auto fields = std::tuple{
        qb::field("category_id", &BillingItemRequestModel::categoryId),
        qb::field("name", &BillingItemRequestModel::name),
        qb::field("desc", &BillingItemRequestModel::desc)};
    // Declares toMap and toJson; their definitions come from a matching FINANCE_REQUEST_BODY_IO
    // line in the source file.
    FINANCE_REQUEST_BODY
};

// Has no category_id, unlike the item body above.
struct ItemcategoryRequestModel {
    std::optional<QString> name;
    std::optional<QString> desc;
    static constexpr auto fields = std::tuple{
        qb::field("name", &ItemcategoryRequestModel::name), qb::field("desc", &ItemcategoryRequestModel::desc)};
    FINANCE_REQUEST_BODY
};

}  // namespace finance
