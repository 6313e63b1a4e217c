// The request records' `toMap` (their keys in declared order) and `toJson` (that object as text).
#include "datalayers/models/product/add_cart_request_model.h"
#include "datalayers/models/product/add_quotation_request_model.h"
#include "datalayers/models/product/category_request_model.h"
#include "datalayers/models/product/product_item_request_model.h"
#include "datalayers/models/product/sub_category_request_model.h"

namespace product {

// The `qb::` qualifier matters: inside a member, a bare `toJson` would find the record's own
// method, which takes no arguments. `toJson` goes through `toMap`, so the text and the object
// cannot differ in content.
#define QB_REQUEST_WRITERS(Type)                                                        \
    qb::Json Type::toMap() const { return qb::toJson(*this); }                          \
    QString Type::toJson() const { return QString::fromStdString(toMap().dump()); }

// A new request record needs a line here, or its declared writers have no definition at link time.
QB_REQUEST_WRITERS(CategoryRequestModel)
QB_REQUEST_WRITERS(SubCategoryRequestModel)
QB_REQUEST_WRITERS(ProductItemRequestModel)
QB_REQUEST_WRITERS(AddCartRequestModel)
QB_REQUEST_WRITERS(ProductRequest)
QB_REQUEST_WRITERS(AddQuotationRequestModel)

#undef QB_REQUEST_WRITERS

}  // namespace product
