/*
 * Turns each catalogue, cart and quotation operation into one REST request and parses the reply
 * into the model named by the method's return type. A method picks one of three frames, second(),
 * plain() or plainTo403(), which decide the time-out and the statuses whose reply is read. Ids
 * placed in a path go through seg() and the id guard, while most list filters are plain query
 * values. Frames are built anew for each call, so calls share only the base address and the
 * time-out, both set at construction.
 */
#include "datalayers/service/remote/product_service.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/add_cart_request_model.h"
#include "datalayers/models/product/add_category_response_model.h"
#include "datalayers/models/product/add_product_response_model.h"
#include "datalayers/models/product/add_quotation_request_model.h"
#include "datalayers/models/product/add_sub_category_response_model.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/models/product/category_request_model.h"
#include "datalayers/models/product/product_detail_response_model.h"
#include "datalayers/models/product/product_item_request_model.h"
#include "datalayers/models/product/product_list_response_model.h"
#include "datalayers/models/product/quotation_list_response_model.h"
#include "datalayers/models/product/sub_category_list_response_model.h"
#include "datalayers/models/product/sub_category_request_model.h"
#include "datalayers/service/remote/id_guard.h"

using namespace product;
using qb::Request;
using qb::seg;

namespace {

// Requests without a body carry no Content-Type.
Request productBare(Request r) {
    // `r` is taken by value, so the caller's request is changed only through the returned copy.
    // The deletes by path id wrap their request in this; fetchDeleteQuotationSelected does not,
    // because it has a JSON body.
    r.jsonHeader = false;
    return r;
}

// Shared by adding and updating a cart line, so a field added here reaches both calls. The cart
// line's own id is not among the fields; on update it travels in the path.
qb::Pairs cartForm(const AddCartRequestModel& r) {
    return {{"qty", r.qty}, {"product_id", r.productId}, {"type", r.type}, {"project_id", r.projectId}};
}

// The eight texts in order (then `_method` on update), the picture and the data sheet, each
// under its own file name with a fixed content type, read whole before sending.
Request itemUpload(const QString& path, const ProductItemRequestModel& r, bool update) {
    // All eight texts are listed even when empty, on store and update alike. An update therefore
    // has to be given the complete item, not just the changed values.
    qb::Pairs fields{{"product_category_sub_id", r.productCategorySubId},
                     {"name", r.name},
                     {"conversion", r.conversion},
                     {"price", r.price},
                     {"status", r.status},
                     {"desc", r.desc},
                     {"weight", r.weight},
                     {"dimension", r.dimension}};
    // Both uses build the same kind of multipart request; this extra field is what marks the
    // update. It is appended after the eight texts, which keeps their order the same in both
    // cases.
    if (update) fields.append(qMakePair(QStringLiteral("_method"), QStringLiteral("PUT")));
    QList<qb::UploadFile> files;
    // The value is tested for presence before it is dereferenced. A missing or empty picture adds
    // no part at all, so an item can be sent with texts only.
    if (r.picture && !r.picture->isEmpty()) files.append({"picture", *r.picture, {}, "image/png", true});
    // Independent of the picture: with only a data sheet set, `files` holds one entry, and with
    // neither it stays empty.
    if (r.datasheet && !r.datasheet->isEmpty()) files.append({"datasheet", *r.datasheet, {}, "application/pdf", true});
    return Request::multipart(path, std::move(fields), std::move(files));
}

}  // namespace

// The base address is looked up once, here. `urlApps` is const, so an object made before a change
// of environment keeps the old address.
ProductService::ProductService() : ProductService(ConfigEnvironments::getEnvironments().value("urlApps")) {}

// Inside the parentheses `urlApps` means the parameter, which hides the member of the same name.
// `timeoutMs` affects only the frames made by second().
ProductService::ProductService(QString urlApps, int timeoutMs) : urlApps(std::move(urlApps)), timeoutMs_(timeoutMs) {}

// Besides 200..404, a store or update refused by validation (422) reaches the caller as a record
// with `status` false.
qb::CallFrame ProductService::second() const {
    // The policy is made fresh from `timeoutMs_` on each call, so the line below changes this
    // frame alone and not a shared setting.
    qb::CallFrame f(urlApps, qb::CallPolicy::jsonClient(timeoutMs_));
    f.policy.alsoAccepted = 422;
    return f;
}

qb::CallFrame ProductService::plain() const {
    // Differs from second() in taking the default policy, so `timeoutMs_` plays no part here.
    qb::CallFrame f(urlApps);
    f.policy.alsoAccepted = 422;
    return f;
}

// The item detail and the cart lists read only 200..403.
qb::CallFrame ProductService::plainTo403() const {
    // A 404 therefore counts as a failure here, while second() and plain() read its body as a
    // record. 422 is not accepted either, since alsoAccepted is left at its default.
    qb::CallFrame f(urlApps);
    f.policy.maxStatus = 403;
    return f;
}

ProductService::Reply<CategoryListResponseModel> ProductService::fetchProductCategory(const QString& keyword,
                                                                                     int page) const {
    // Keyword and page are sent on each call; with the defaults that means an empty "q_name" and
    // page "1".
    return second().call<CategoryListResponseModel>(
        Request::get("product/category/index", {{"page", QString::number(page)}, {"q_name", keyword}}, false));
}

ProductService::Reply<SubCategoryListResponseModel> ProductService::fetchSubProductCategory(
    const QString& categoryId) const {
    // The category is a query value and is not guarded, so an empty id is sent too. No page is
    // given.
    return second().call<SubCategoryListResponseModel>(
        Request::get("product/sub_category/index", {{"product_category_id", categoryId}}, false));
}

ProductService::Reply<SubCategoryListResponseModel> ProductService::fetchSubProduct(int page) const {
    // Same address as fetchSubProductCategory, but with a page in place of the category filter.
    return second().call<SubCategoryListResponseModel>(
        Request::get("product/sub_category/index", {{"page", QString::number(page)}}, false));
}

// The product item list asks for every sub category with an empty id, so that one is sent.
ProductService::Reply<ProductListResponseModel> ProductService::fetchProductWithSubCategory(
    const QString& subCategoryId, const QString& keyword, int page, int qPaging) const {
    // Called with just a sub category, it sends page "1", an empty "q_name" and "q_paging" "10".
    // Both numbers are sent as given, without a range check.
    return second().call<ProductListResponseModel>(Request::get("product/item/index",
                                                                {{"product_category_sub_id", subCategoryId},
                                                                 {"page", QString::number(page)},
                                                                 {"q_name", keyword},
                                                                 {"q_paging", QString::number(qPaging)}},
                                                                false));
}

ProductService::Reply<AddCategoryResponseModel> ProductService::fetchAddCategory(
    const CategoryRequestModel& request) const {
    return second().call<AddCategoryResponseModel>(Request::postJson("product/category/store", request.toMap()));
}

ProductService::Reply<AddCategoryResponseModel> ProductService::fetchEditAddCategory(
    const CategoryRequestModel& request, const QString& categoryId) const {
    // Same body as fetchAddCategory; the id exists only in the path. With category "5" the request
    // is a PUT to "product/category/5/update".
    return qb::callWithId<AddCategoryResponseModel>(
        second(), categoryId, Request::putJson("product/category/" + seg(categoryId) + "/update", request.toMap()));
}

ProductService::Reply<GlobalResponse> ProductService::fetchDeleteCategory(const QString& categoryId) const {
    return qb::callWithId<GlobalResponse>(second(), categoryId,
                                          productBare(Request::del("product/category/" + seg(categoryId) + "/delete")));
}

ProductService::Reply<AddSubCategoryResponseModel> ProductService::fetchAddSubCategory(
    const SubCategoryRequestModel& request) const {
    return second().call<AddSubCategoryResponseModel>(
        Request::postJson("product/sub_category/store", request.toMap()));
}

ProductService::Reply<AddSubCategoryResponseModel> ProductService::fetchEditSubCategory(
    const SubCategoryRequestModel& request, const QString& subCategoryId) const {
    // The guarded id is that of the sub category being changed; whatever toMap() puts in the body
    // is not checked here.
    return qb::callWithId<AddSubCategoryResponseModel>(
        second(), subCategoryId,
        Request::putJson("product/sub_category/" + seg(subCategoryId) + "/update", request.toMap()));
}

ProductService::Reply<GlobalResponse> ProductService::fetchDeleteSubCategory(const QString& subCategoryId) const {
    return qb::callWithId<GlobalResponse>(
        second(), subCategoryId, productBare(Request::del("product/sub_category/" + seg(subCategoryId) + "/delete")));
}

ProductService::Reply<AddProductResponseModel> ProductService::fetchAddProduct(
    const ProductItemRequestModel& request) const {
    // Uploads use plain() because the inactivity time-out of second() could cut off a slow
    // transfer of the picture or data sheet.
    return plain().call<AddProductResponseModel>(itemUpload("product/item/store", request, false));
}

ProductService::Reply<AddProductResponseModel> ProductService::fetchUpdateProduct(
    const QString& itemId, const ProductItemRequestModel& request) const {
    // The files named in `request` belong to the upload built here, before the guard looks at
    // `itemId`; an unusable id still means nothing is sent.
    return qb::callWithId<AddProductResponseModel>(
        plain(), itemId, itemUpload("product/item/" + seg(itemId) + "/update", request, true));
}

ProductService::Reply<AddSubCategoryResponseModel> ProductService::fetchDeleteProduct(const QString& itemId) const {
    // The reply is read with the sub category model, unlike the other deletes here, which give a
    // GlobalResponse.
    return qb::callWithId<AddSubCategoryResponseModel>(
        second(), itemId, productBare(Request::del("product/item/" + seg(itemId) + "/delete")));
}

ProductService::Reply<ProductDetailResponseModel> ProductService::fetchProductDetail(const QString& itemId) const {
    // Through plainTo403(), an item answered with 404 comes back as no value, so the caller cannot
    // tell it from another failure.
    return qb::callWithId<ProductDetailResponseModel>(
        plainTo403(), itemId, Request::get("product/item/" + seg(itemId) + "/show", {}, false));
}

ProductService::Reply<CartListResponseModel> ProductService::fetchCartList() const {
    // "q_paging" is fixed at 100 and no page is sent, so a caller has no way to ask for a further
    // page.
    return plainTo403().call<CartListResponseModel>(
        Request::get("cart/index", {{"q_type", "Quotation"}, {"q_paging", "100"}}, false));
}

ProductService::Reply<CartListResponseModel> ProductService::fetchCartListCRM(const QString& leadId) const {
    // Same address as fetchCartList, told apart by "q_type". The lead is only a query value but is
    // still guarded, so an empty one does not send a "Lead" query without a lead.
    return qb::callWithId<CartListResponseModel>(
        plainTo403(), leadId,
        Request::get("cart/index", {{"q_type", "Lead"}, {"q_lead_id", leadId}, {"q_paging", "100"}}, false));
}

ProductService::Reply<GlobalResponse> ProductService::fetchAddCart(const AddCartRequestModel& request) const {
    return plain().call<GlobalResponse>(Request::postForm("cart/store", cartForm(request)));
}

ProductService::Reply<GlobalResponse> ProductService::fetchUpdateCart(const QString& cartLineId,
                                                                      const AddCartRequestModel& request) const {
    // The id guarded is the cart line's, not the product's. `request` is sent whole, so quantity,
    // product, type and project must all be filled in, not just the changed one.
    return qb::callWithId<GlobalResponse>(plain(), cartLineId,
                                          Request::putForm("cart/" + seg(cartLineId) + "/update", cartForm(request)));
}

ProductService::Reply<GlobalResponse> ProductService::fetchDeleteCart(const QString& cartLineId) const {
    return qb::callWithId<GlobalResponse>(plain(), cartLineId,
                                          productBare(Request::del("cart/" + seg(cartLineId) + "/delete")));
}

ProductService::Reply<QuotationListResponseModel> ProductService::fetchQuotationList(int page,
                                                                                    const QString& keyword) const {
    return second().call<QuotationListResponseModel>(
        Request::get("quotation/index", {{"q_subject", keyword}, {"page", QString::number(page)}}, false));
}

ProductService::Reply<GlobalResponse> ProductService::fetchAddQuotation(const AddQuotationRequestModel& request) const {
    return plain().call<GlobalResponse>(Request::postJson("quotation/store", request.toMap()));
}

ProductService::Reply<GlobalResponse> ProductService::fetchDeleteQuotationSelected(
    const QStringList& quotationIds) const {
    // The ids are in the body, not the path, so neither seg() nor the guard is used. "3" and "8"
    // give {"selected":["3","8"]}; an empty list still sends the request with an empty array, so a
    // caller should check for that first.
    qb::Json selected = qb::Json::array();
    for (const QString& id : quotationIds) selected.push_back(id.toStdString());
    return plain().call<GlobalResponse>(Request::del("quotation/delete_selected", qb::Json{{"selected", selected}}));
}

ProductService::Reply<GlobalResponse> ProductService::fetchDeleteQuotation(const QString& quotationId) const {
    // Runs on second(), with its time-out and JSON-only replies, while deleting a selection runs
    // on plain().
    return qb::callWithId<GlobalResponse>(second(), quotationId,
                                          productBare(Request::del("quotation/" + seg(quotationId) + "/delete")));
}
