#pragma once
#include "platform/record.h"

namespace product {

struct AddCartRequestModel {
    QString qty;
    QString productId;
    QString type;       // "Quotation" (own cart) or "Lead"
    QString projectId;  // the lead of a lead cart
    static constexpr auto fields =
        std::tuple{qb::field("qty", &AddCartRequestModel::qty), qb::field("product_id", &AddCartRequestModel::productId),
                   qb::field("type", &AddCartRequestModel::type), qb::field("project_id", &AddCartRequestModel::projectId)};

    qb::Json toMap() const;
    QString toJson() const;
};

}  // namespace product
