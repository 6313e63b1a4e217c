/*
 * Shows one page of items for the sub category handed over in the route's arguments, and reloads
 * it after a delete or after the item form closes with a result. Loads go through
 * fetchProductItem, which reads the sub category, search text and page as it starts; its ticket
 * lets only the latest load write. Deleting and the form can both outlast the controller, so they
 * ask own_ before they reload.
 */
#include "presentation/product/controllers/product_item_controller.h"

#include "datalayers/models/product/add_sub_category_response_model.h"
#include "datalayers/models/product/product_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/product/view/formproduct/form_product_view.h"
#include "infrastructure/navigation/bindings/controllers/product_controller_binding.h"
#include "platform/navigator.h"
#include "presentation/product/controllers/admin_list.h"

#include <QPointer>

ProductItemController::ProductItemController() : productService(std::make_unique<ProductService>()) {}

ProductItemController::~ProductItemController() = default;

void ProductItemController::onInit() {
    searchController = new TextEditingController({}, this);
    const QVariant arg = qb::Navigator::instance().arguments().value(QStringLiteral("sub_category"));
    // This has to precede the fetch below, which sends the sub category's id. An argument that
    // cannot be converted leaves subCategory at its default.
    if (arg.canConvert<product::DataSubCategory>()) subCategory = arg.value<product::DataSubCategory>();
    fetchProductItem();
}

void ProductItemController::onClose() {
    delete searchController;
    searchController = nullptr;
}

QCoro::Task<> ProductItemController::fetchProductItem() {
    QPointer<ProductItemController> self(this);
    const QString keyword = searchController ? searchController->text() : QString();
    const int ticket = loads_.begin();
    const auto reply =
        co_await productService->fetchProductWithSubCategory(subCategory().id.value_or(QString()), keyword, page());
    if (!self || !loads_.isLatest(ticket) || !reply || !reply->status.value_or(false)) co_return;
    // Paging data and rows come from the same accepted reply, so they fit each other. An accepted
    // reply without data resets both.
    self->meta = reply->data && reply->data->meta ? *reply->data->meta : product::DataMeta{};
    self->productList.assign(reply->data ? reply->data->data : QList<product::DataProduct>{});
}

void ProductItemController::fetchWithPagination(int number) {
    page = number;
    fetchProductItem();
}

void ProductItemController::itemSelected(bool selected, const product::DataProduct& product) {
    AdminList::tick(selectedProducts, selected, product);
}

QCoro::Task<bool> ProductItemController::deleteProduct(const QString& id) {
    // Taken before the await, while the members still exist; afterwards only locals are used until
    // the ticket has been asked.
    const qb::OwnTicket alive = own_.ticket();
    const auto reply = co_await productService->fetchDeleteProduct(id);  // unguarded: the delete's own outcome
    if (!reply || !reply->status.value_or(false)) {
        const QString message = reply ? reply->message.value_or(QString()) : QString();
        AlertVeltaro::errorSnackBar(message.isEmpty() ? QStringLiteral("Please try again ..") : message);
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("You are succesfully delete product"));
    // The delete did succeed, so the caller still gets true when the controller is gone; only the
    // reload is skipped.
    if (!alive.lives()) co_return true;
    fetchProductItem();
    co_return true;
}

QCoro::Task<> ProductItemController::goingToAddProduct() {
    return openForm({{QStringLiteral("sub_category"), QVariant::fromValue(subCategory())}});
}

QCoro::Task<> ProductItemController::goingToEditProduct(const product::DataProduct& product) {
    // The product and is_edit travel only with an edit; adding sends the sub category alone.
    return openForm({{QStringLiteral("sub_category"), QVariant::fromValue(subCategory())},
                     {QStringLiteral("product"), QVariant::fromValue(product)},
                     {QStringLiteral("is_edit"), true}});
}

// The arguments are taken by value, so the coroutine keeps its own copy while the form is open.
QCoro::Task<> ProductItemController::openForm(QVariantMap args) {
    const qb::OwnTicket alive = own_.ticket();
    // The form gets a controller of its own at each opening; this list's controller stays.
    qb::RouteResult closed = qb::Navigator::instance().toPageForResult(
        [] { return new FormProductView; }, QStringLiteral("FormProductView"), args,
        [] { ProductControllerBinding::renew<FormProductController>(); });
    const std::optional<QVariant> result = co_await closed;
    if (!alive.lives() || !result) co_return;
    fetchProductItem();
}
