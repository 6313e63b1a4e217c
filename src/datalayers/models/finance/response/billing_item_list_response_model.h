/*
 * Maps the reply that lists billing items: the envelope holds status, message and a page, the page
 * holds rows with links and paging state, and a row may hold its category. Both records here name
 * their JSON keys in a static `fields` tuple, which ties them to their members.
 */
#pragma once
// One page of billing items, each with its category.
#include "datalayers/models/finance/response/link_paging_response.h"

namespace finance::billing_item_list {

// The item's category.
struct Category {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> desc;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Category::id), qb::field("name", &Category::name), qb::field("desc", &Category::desc)};
};

// One billing item.
struct Datum {
    std::optional<QString> id;
    std::optional<QString> billingItemCategoryId;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    // Kept as text; no date-time is parsed here, so code that compares times must convert first.
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Independent of `billing_item_category_id`: nothing here checks that both name the same
    // category.
    std::optional<Category> category;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("billing_item_category_id", &Datum::billingItemCategoryId),
        qb::field("name", &Datum::name),
        qb::field("desc", &Datum::desc),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("category", &Datum::category)};
};

// `prev` and `next` keep whatever came.
using Links = PageLinks;
using Data = PagedList<Datum, Links>;
using BillingItemListResponseModel = Envelope<Data>;

}  // namespace finance::billing_item_list

namespace finance {
using BillingItemListResponseModel = billing_item_list::BillingItemListResponseModel;
}  // namespace finance
