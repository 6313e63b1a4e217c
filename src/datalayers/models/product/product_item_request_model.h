#pragma once
// An item as the item form sends it. The upload sends the eight texts as form fields and the two
// picked files as file parts; `toMap` is the record as an object.
#include "platform/record.h"

namespace product {

struct ProductItemRequestModel {
    QString productCategorySubId;
    QString name;
    QString conversion;
    QString price;
    QString status;
    QString desc;
    QString weight;
    QString dimension;
    std::optional<QString> picture;    // path of a picked picture
    std::optional<QString> datasheet;  // path of a picked data sheet
    static constexpr auto fields = std::tuple{
        qb::field("product_category_sub_id", &ProductItemRequestModel::productCategorySubId),
        qb::field("name", &ProductItemRequestModel::name),
        qb::field("conversion", &ProductItemRequestModel::conversion),
        qb::field("price", &ProductItemRequestModel::price),
        qb::field("status", &ProductItemRequestModel::status),
        qb::field("desc", &ProductItemRequestModel::desc),
        qb::field("weight", &ProductItemRequestModel::weight),
        qb::field("dimension", &ProductItemRequestModel::dimension),
        qb::field("picture", &ProductItemRequestModel::picture),
        qb::field("datasheet", &ProductItemRequestModel::datasheet)};

    qb::Json toMap() const;
    QString toJson() const;
};

}  // namespace product
