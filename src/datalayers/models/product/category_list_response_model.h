#pragma once
// The main category list; the one list reply that keeps its `message` and writes itself back.
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"

namespace product {

struct CategoryListResponseModel {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data<DataCategory>> data;
    static constexpr auto fields = std::tuple{qb::field("status", &CategoryListResponseModel::status),
                                              qb::field("message", &CategoryListResponseModel::message),
                                              qb::field("data", &CategoryListResponseModel::data)};

    qb::Json toJson() const { return qb::toJson(*this); }
};

}  // namespace product
