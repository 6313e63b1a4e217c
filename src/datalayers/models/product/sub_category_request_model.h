/*
 * Carries a new or changed sub category as five plain texts, including the price and the parent
 * category's id.
 */
#pragma once
#include "platform/record.h"

namespace product {

struct SubCategoryRequestModel {
    QString productCategoryId;
    QString name;
    QString uoms;
    QString price;
    QString status;
    // The keys come from this tuple, not from the member names: `productCategoryId` goes out as
    // `product_category_id`. Renaming a member is harmless to the request, renaming a key is not.
    static constexpr auto fields = std::tuple{qb::field("product_category_id", &SubCategoryRequestModel::productCategoryId),
                                              qb::field("name", &SubCategoryRequestModel::name),
                                              qb::field("uoms", &SubCategoryRequestModel::uoms),
                                              qb::field("price", &SubCategoryRequestModel::price),
                                              qb::field("status", &SubCategoryRequestModel::status)};

    qb::Json toMap() const;
    QString toJson() const;
};

}  // namespace product
