/*
 * Builds the body of a quotation request: one header record holding a list of product and quantity
 * pairs. Writing the outer record also writes each `ProductRequest` through its own `fields`.
 */
#pragma once
#include "platform/record.h"

namespace product {

struct ProductRequest {
    QString productId;
    QString qty;
    // Both values go out as texts: product 7 with quantity 2 becomes
    // `{"product_id":"7","qty":"2"}`.
    static constexpr auto fields =
        std::tuple{qb::field("product_id", &ProductRequest::productId), qb::field("qty", &ProductRequest::qty)};

    qb::Json toMap() const;
    QString toJson() const;
};

struct AddQuotationRequestModel {
    QString subject;
    QString address;  // never set by the shop: sent empty
    // Goes out as "Personal" unless the caller assigns another value.
    QString type = QStringLiteral("Personal");
    QList<ProductRequest> products;
    static constexpr auto fields = std::tuple{
        qb::field("subject", &AddQuotationRequestModel::subject), qb::field("address", &AddQuotationRequestModel::address),
        qb::field("type", &AddQuotationRequestModel::type), qb::field("products", &AddQuotationRequestModel::products)};

    qb::Json toMap() const;
    QString toJson() const;
};

}  // namespace product
