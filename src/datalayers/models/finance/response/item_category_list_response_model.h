/*
 * Maps the reply that pages through billing item categories: an envelope around a page whose rows
 * are flat records and whose links are all text.
 */
#pragma once
// One page of billing item categories.
#include "datalayers/models/finance/response/link_paging_response.h"

namespace finance::item_category_list {

// Needs no body because it only serves as a template argument of TextLinksT, which never creates
// one; it makes this reply's Links a type of its own.
struct ReplyTag;

// One billing item category, every key a text.
struct Datum {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("name", &Datum::name),
        qb::field("desc", &Datum::desc),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt)};
};

using Links = TextLinksT<ReplyTag>;
using Data = PagedList<Datum, Links>;
using ItemCategoryListResponseModel = Envelope<Data>;

}  // namespace finance::item_category_list

namespace finance {
using ItemCategoryListResponseModel = item_category_list::ItemCategoryListResponseModel;
}  // namespace finance
