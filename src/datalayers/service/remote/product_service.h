#pragma once
// The REST client of the catalogue, the carts and the quotations. Two transports: the catalogue
// calls run on the client with the inactivity time-out, which reads a reply only when it is
// labelled JSON; the cart, detail, upload and quotation-store calls run on the plain client,
// without a time-out. Every call is silent: a failure returns nothing and the caller decides
// what to show.
#include "datalayers/models/product/product_records_fwd.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>
#include <QStringList>

struct GlobalResponse;

class ProductService : public CacheManager {
public:
    // The REST base of the current environment.
    ProductService();
    // `timeoutMs`: the second client's time-out (tests shorten it).
    explicit ProductService(QString urlApps, int timeoutMs = qb::kInactivityTimeoutMs);

    const QString urlApps;

    template <class T>
    using Reply = QCoro::Task<std::optional<T>>;

    Reply<product::CategoryListResponseModel> fetchProductCategory(const QString& keyword = {}, int page = 1) const;
    Reply<product::SubCategoryListResponseModel> fetchSubProductCategory(const QString& categoryId) const;
    Reply<product::SubCategoryListResponseModel> fetchSubProduct(int page) const;
    Reply<product::ProductListResponseModel> fetchProductWithSubCategory(const QString& subCategoryId,
                                                                         const QString& keyword = {}, int page = 1,
                                                                         int qPaging = 10) const;
    Reply<product::AddCategoryResponseModel> fetchAddCategory(const product::CategoryRequestModel& request) const;
    Reply<product::AddCategoryResponseModel> fetchEditAddCategory(const product::CategoryRequestModel& request,
                                                                  const QString& categoryId) const;
    Reply<GlobalResponse> fetchDeleteCategory(const QString& categoryId) const;
    Reply<product::AddSubCategoryResponseModel> fetchAddSubCategory(const product::SubCategoryRequestModel& request) const;
    Reply<product::AddSubCategoryResponseModel> fetchEditSubCategory(const product::SubCategoryRequestModel& request,
                                                                     const QString& subCategoryId) const;
    Reply<GlobalResponse> fetchDeleteSubCategory(const QString& subCategoryId) const;
    Reply<product::AddProductResponseModel> fetchAddProduct(const product::ProductItemRequestModel& request) const;
    Reply<product::AddProductResponseModel> fetchUpdateProduct(const QString& itemId,
                                                               const product::ProductItemRequestModel& request) const;
    Reply<product::AddSubCategoryResponseModel> fetchDeleteProduct(const QString& itemId) const;
    Reply<product::ProductDetailResponseModel> fetchProductDetail(const QString& itemId) const;
    Reply<product::CartListResponseModel> fetchCartList() const;
    Reply<product::CartListResponseModel> fetchCartListCRM(const QString& leadId) const;
    Reply<GlobalResponse> fetchAddCart(const product::AddCartRequestModel& request) const;
    Reply<GlobalResponse> fetchUpdateCart(const QString& cartLineId, const product::AddCartRequestModel& request) const;
    Reply<GlobalResponse> fetchDeleteCart(const QString& cartLineId) const;
    Reply<product::QuotationListResponseModel> fetchQuotationList(int page, const QString& keyword = {}) const;
    Reply<GlobalResponse> fetchAddQuotation(const product::AddQuotationRequestModel& request) const;
    Reply<GlobalResponse> fetchDeleteQuotationSelected(const QStringList& quotationIds) const;
    Reply<GlobalResponse> fetchDeleteQuotation(const QString& quotationId) const;

    // The client with the time-out, the plain one, and the plain one that reads only 200..403.
    qb::CallFrame second() const;
    qb::CallFrame plain() const;
    qb::CallFrame plainTo403() const;

private:
    int timeoutMs_;
};
