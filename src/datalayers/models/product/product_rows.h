/*
 * Defines the nested rows that the catalogue, cart and quotation replies are built from. Each row
 * pairs its members with reply keys in a `fields` tuple: a `qb::field` entry fills a member, while
 * a `qb::checked` entry only tests the value's type. A sub category can carry its main category,
 * and a detailed item can carry its sub category, so one cart line leads up to its main category.
 * Two lists sit outside the tuples and are filled by other code after reading.
 */
#pragma once
// The catalogue rows several product replies share: main category, sub category, item.
#include "platform/record.h"

namespace product {

// Declared ahead because the rows refer to each other. `DataCategory` only needs the name for its
// `QList`, whereas `DataSubCategory` holds a `DataCategory` by value inside an optional and needs
// the full type. The category therefore has to be defined first.
struct DataSubCategory;
struct DataProduct;

struct DataCategory {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> initial;
    // Not read: the master price fills it with the category's sub categories.
    QList<DataSubCategory> subCategories;
    // `subCategories` has no entry here, so writing a category back leaves it out as well.
    // `updated_by` has an entry but no member, so its value cannot be reached after reading.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataCategory::id),
        qb::field("name", &DataCategory::name),
        qb::field("desc", &DataCategory::desc),
        qb::field("status", &DataCategory::status),
        qb::field("created_by", &DataCategory::createdBy),
        qb::checked<QString>("updated_by"),
        qb::field("created_at", &DataCategory::createdAt),
        qb::field("updated_at", &DataCategory::updatedAt),
        qb::field("initial", &DataCategory::initial)};
};

// Prices, discounts, weight and the other measures are kept as optional texts, so a caller has to
// test for a value and convert it before doing arithmetic.
struct DataProduct {
    std::optional<QString> id;
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> datasheet;
    std::optional<QString> picture;
    std::optional<QString> conversion;
    std::optional<QString> price;
    std::optional<QString> discountPercent;
    std::optional<QString> priceAmount;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> desc;
    std::optional<QString> discountAmount;
    std::optional<QString> weight;
    std::optional<QString> dimension;
    // A member added above is not filled until it also gets an entry here. The sub category's id
    // is only checked, so a row alone does not tell which sub category it belongs to.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataProduct::id),
        qb::checked<QString>("product_category_sub_id"),
        qb::field("type", &DataProduct::type),
        qb::field("name", &DataProduct::name),
        qb::field("datasheet", &DataProduct::datasheet),
        qb::field("picture", &DataProduct::picture),
        qb::field("conversion", &DataProduct::conversion),
        qb::field("price", &DataProduct::price),
        qb::field("discount_percent", &DataProduct::discountPercent),
        qb::field("price_amount", &DataProduct::priceAmount),
        qb::field("status", &DataProduct::status),
        qb::field("created_by", &DataProduct::createdBy),
        qb::checked<QString>("updated_by"),
        qb::field("created_at", &DataProduct::createdAt),
        qb::field("updated_at", &DataProduct::updatedAt),
        qb::field("desc", &DataProduct::desc),
        qb::field("discount_amount", &DataProduct::discountAmount),
        qb::field("weight", &DataProduct::weight),
        qb::field("dimension", &DataProduct::dimension)};
};

// Keeps its parent twice: as an id in `productCategoryId` and, when the reply carries it, as the
// whole row in `category`. Both are optional, so test the one you use.
struct DataSubCategory {
    std::optional<QString> id;
    std::optional<QString> productCategoryId;
    std::optional<QString> name;
    std::optional<QString> uoms;
    std::optional<QString> price;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // The one numeric member; the neighbouring `price` is text.
    std::optional<qint64> itemsCount;
    // After reading, the `subCategories` of this nested category is empty, because that list is
    // not among the keys read.
    std::optional<DataCategory> category;
    // Not read: the shop catalogue fills it with the sub category's first items.
    QList<DataProduct> products;
    // `products` is left out on purpose: a plain read yields an empty list, which does not mean
    // that the sub category has no items. `itemsCount` is the value that comes from the reply.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataSubCategory::id),
        qb::field("product_category_id", &DataSubCategory::productCategoryId),
        qb::field("name", &DataSubCategory::name),
        qb::field("uoms", &DataSubCategory::uoms),
        qb::field("price", &DataSubCategory::price),
        qb::field("status", &DataSubCategory::status),
        qb::field("created_by", &DataSubCategory::createdBy),
        qb::checked<QString>("updated_by"),
        qb::field("created_at", &DataSubCategory::createdAt),
        qb::field("updated_at", &DataSubCategory::updatedAt),
        qb::field("items_count", &DataSubCategory::itemsCount),
        qb::field("category", &DataSubCategory::category)};
};

// The item of the detail reply and of a cart line: the item keys with `conversion` only checked
// and the item's sub category (which names the cart group through its main category).
struct DataProductDetail {
    std::optional<QString> id;
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> datasheet;
    std::optional<QString> picture;
    std::optional<QString> price;
    std::optional<QString> discountPercent;
    // `DataCart::afterRead` multiplies the quantity by this amount, not by `price`, and refuses
    // the line when it is absent or not a whole amount.
    std::optional<QString> priceAmount;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> desc;
    std::optional<QString> discountAmount;
    // The group name of a cart line is reached as `product->subCategory->category->name`; each
    // step is an optional and has to be tested before it is followed.
    std::optional<DataSubCategory> subCategory;
    std::optional<QString> weight;
    std::optional<QString> dimension;
    // Repeats most of the `DataProduct` tuple rather than sharing it, so a change to a common item
    // key has to be made in both.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataProductDetail::id),
        qb::checked<QString>("product_category_sub_id"),
        qb::field("type", &DataProductDetail::type),
        qb::field("name", &DataProductDetail::name),
        qb::field("datasheet", &DataProductDetail::datasheet),
        qb::field("picture", &DataProductDetail::picture),
        qb::checked<QString>("conversion"),
        qb::field("price", &DataProductDetail::price),
        qb::field("discount_percent", &DataProductDetail::discountPercent),
        qb::field("price_amount", &DataProductDetail::priceAmount),
        qb::field("status", &DataProductDetail::status),
        qb::field("created_by", &DataProductDetail::createdBy),
        qb::checked<QString>("updated_by"),
        qb::field("created_at", &DataProductDetail::createdAt),
        qb::field("updated_at", &DataProductDetail::updatedAt),
        qb::field("desc", &DataProductDetail::desc),
        qb::field("discount_amount", &DataProductDetail::discountAmount),
        qb::field("sub_category", &DataProductDetail::subCategory),
        qb::field("weight", &DataProductDetail::weight),
        qb::field("dimension", &DataProductDetail::dimension)};
};

}  // namespace product
