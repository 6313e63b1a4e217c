/*
 * Lets a header mention these records by pointer, reference or function signature without pulling
 * in their definitions. Code that creates one or reads its members must include the defining
 * header. An alias repeated there must name the same type as here, or a source that sees both does
 * not compile.
 */
#pragma once
// The product reply and request records, declared for headers that only name them.
template <class Data> struct Envelope;

namespace product {
template <class Row> struct ListResponse;
template <class D> struct StatusResponse;
struct DataCategory;
struct DataSubCategory;
struct DataProduct;
struct DataProductDetail;
struct DataCart;
struct DataQuotation;
struct DataAddCategory;
struct DataAddSubCategory;
struct DataAddProduct;
// A struct of its own, not a `ListResponse` alias like the other lists.
struct CategoryListResponseModel;
using SubCategoryListResponseModel = ListResponse<DataSubCategory>;
using ProductListResponseModel = ListResponse<DataProduct>;
using CartListResponseModel = ListResponse<DataCart>;
using QuotationListResponseModel = ListResponse<DataQuotation>;
using ProductDetailResponseModel = StatusResponse<DataProductDetail>;
using AddCategoryResponseModel = StatusResponse<DataAddCategory>;
using AddSubCategoryResponseModel = Envelope<DataAddSubCategory>;
using AddProductResponseModel = Envelope<DataAddProduct>;
struct CategoryRequestModel;
struct SubCategoryRequestModel;
struct ProductItemRequestModel;
struct AddCartRequestModel;
struct AddQuotationRequestModel;
}  // namespace product
