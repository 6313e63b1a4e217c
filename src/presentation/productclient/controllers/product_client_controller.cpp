/*
 * Drives the shop: the categories, the blocks of the chosen one, the paged products of a sub
 * category, the open product with its quantity and subtotal, and adding to the cart. The start
 * loads the categories, whose reply selects the first and starts its blocks. Choices write their
 * state first and then call the fetch that reads it. Loads that can overtake each other take a
 * ticket, checked after each await together with a lifetime, so only the latest one writes. The
 * open product's values are written through record tickets, which tie them to the product they
 * were made for.
 */
#include "presentation/productclient/controllers/product_client_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/add_cart_request_model.h"
#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/models/product/product_detail_response_model.h"
#include "datalayers/models/product/product_list_response_model.h"
#include "datalayers/models/product/sub_category_list_response_model.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/bid_service.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/molekul/productclient/product_detail_view.h"
#include "infrastructure/component/molekul/productclient/product_with_subcategory_view.h"
#include "platform/navigator.h"
#include "presentation/productclient/widgets/main_category_color.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

std::optional<QVariantMap> currentArguments() {
    const QVariantMap args = qb::Navigator::instance().arguments();
    if (args.isEmpty()) return std::nullopt;
    return args;
}

// Only presence is tested, so false and 0 count as held, while an invalid or null value counts as
// missing.
bool holds(const QVariantMap& args, const char* key) {
    const auto it = args.constFind(QLatin1String(key));
    return it != args.constEnd() && it->isValid() && !it->isNull();
}

}  // namespace

// The navigator is asked once, during construction; a later navigation does not change the
// arguments this controller works from.
ProductClientController::ProductClientController(QObject* parent)
    : ProductClientController(currentArguments(), parent) {}

ProductClientController::ProductClientController(std::optional<QVariantMap> args, QObject* parent)
    : qb::Controller(parent),
      categoryColor(QColor::fromRgba(MainCategoryColor::other)),
      arguments(std::move(args)) {
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    productService_ = std::make_unique<ProductService>(urlApps);
    crmService_ = std::make_unique<CRMService>(urlApps, 50);
    bidService_ = std::make_unique<BidService>(urlApps, 50);
    // Text set by code can arrive here as well as typing. The counter is therefore written before
    // the field where it changes, so the echo brings back the same number.
    connect(&counterController, &TextEditingController::textChanged, this,
            [this](const QString& text) { counterTyped(text); });
    // A child of the controller, so the tail dies with the route.
    cartLoadingTail_ = new QTimer(this);
    cartLoadingTail_->setSingleShot(true);
    connect(cartLoadingTail_, &QTimer::timeout, this, [this] { isLoadingCart = false; });
}

ProductClientController::~ProductClientController() = default;

void ProductClientController::onInit() { getInitialData(); }

void ProductClientController::getInitialData() {
    fetchProductCategory();
    // The lead is tested first and wins if both sets are present. A bid needs all three of its
    // keys: with inBid and bidId but no discountPercent, neither branch runs.
    if (arguments && holds(*arguments, "inCRM") && holds(*arguments, "leadId")) {
        inCRM = arguments->value(QStringLiteral("inCRM")).toBool();
        leadId = arguments->value(QStringLiteral("leadId")).toString();
        isFromProposal = true;
    } else if (arguments && holds(*arguments, "inBid") && holds(*arguments, "bidId") &&
               holds(*arguments, "discountPercent")) {
        inBid = arguments->value(QStringLiteral("inBid")).toBool();
        bidId = arguments->value(QStringLiteral("bidId")).toString();
        discountPercent = arguments->value(QStringLiteral("discountPercent")).toInt();
        isFromProposal = true;
    }
    // ProductScreen compares the role right after it registers this controller, so it has to be
    // set here without an await before it. A missing role becomes an empty string.
    roles = CacheManager().getRoles().value_or(QString());
    fetchCartList();
}

QCoro::Task<> ProductClientController::fetchProductCategory() {
    const qb::OwnTicket life = life_.ticket();
    isLoadingCategory = true;
    const auto reply = co_await productService_->fetchProductCategory(QString(), 1);
    if (!life.lives()) co_return;
    if (reply && reply->status.value_or(false)) {
        QList<product::DataCategory> rows = reply->data ? reply->data->data : QList<product::DataCategory>{};
        categoryList.assign(rows);
        // With no rows the selected category stays as it was and no blocks are requested.
        if (!rows.isEmpty()) {
            categoryId = rows.first().id.value_or(QString());
            categoryName = rows.first().name.value_or(QString());
            // Started, not awaited: isLoadingCategory falls below while the blocks are still
            // loading under their own flag. The category id has to be set by now, because the
            // fetch copies it as it begins.
            fetchSubProductCategory();
        }
    }
    isLoadingCategory = false;
}

QCoro::Task<> ProductClientController::fetchSubProductCategory() {
    const qb::OwnTicket life = life_.ticket();
    // A loop of an earlier category ends without writing: the blocks are the highlighted one's.
    const int ticket = subCategoryLoad_.begin();
    // A local copy, since categoryId may change during the awaits; subCategoryListOf_ later
    // records which category the shown blocks belong to.
    const QString category = categoryId();
    isLoadingSubCategory = true;
    const auto reply = co_await productService_->fetchSubProductCategory(category);
    if (!life.lives() || !subCategoryLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status.value_or(false)) {
        // Each load fills the records of its own reply; the list shows them once all have come.
        QList<product::DataSubCategory> rows = reply->data ? reply->data->data : QList<product::DataSubCategory>{};
        // The blocks appear now without the products of the loop below, and the assign after the
        // loop replaces them with the filled rows. The loop awaits one request per block, so four
        // sub categories take four more requests in turn.
        subCategoryList.assign(rows);
        subCategoryListOf_ = category;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto products =
                co_await productService_->fetchProductWithSubCategory(rows[i].id.value_or(QString()), QString(), 1, 10);
            if (!life.lives() || !subCategoryLoad_.isLatest(ticket)) co_return;
            // A failed product request leaves its block without added products, and the loop goes
            // on with the next.
            if (products && products->status.value_or(false) && products->data)
                rows[i].products.append(products->data->data);
        }
        subCategoryList.assign(rows);
    } else if (subCategoryListOf_ != category) {
        // Another category's blocks never show under this one.
        subCategoryList.assign({});
        // Reached only when the reply failed for a category other than the shown one. A failed
        // reload of the same category keeps its blocks.
        subCategoryListOf_ = category;
    }
    // An overtaken load returns earlier, so it cannot lower the flag while the newer one is still
    // running.
    isLoadingSubCategory = false;
}

void ProductClientController::onSelectedCategory(int index, const product::DataCategory& category) {
    selectedCategoryIndex = index;
    categoryId = category.id.value_or(QString());
    categoryName = category.name.value_or(QString());
    isLoadingSubCategory = true;
    fetchSubProductCategory();
}

void ProductClientController::checkScreenSize(const QWidget* page) {
    const QWidget* window = page ? page->window() : nullptr;
    // The top-level window is measured, not the page. A width of 1024 is still small and 1025 is
    // large; without a page the result is false.
    isLargeScreen = window && window->width() > 1024;
}

void ProductClientController::goingToSubProduct(ProductClientController* controller,
                                                const product::DataSubCategory& subCategory) {
    // Page and sub category are written before the fetch below, which reads both as it starts.
    // Page 1 also drops the page number left from the sub category open before.
    productPage = 1;
    selectedSubCategory = subCategory;
    // The products of the sub category open before never show under this one.
    productList.assign({});
    productMeta = product::DataMeta{};
    categoryColor = QColor::fromRgba(
        MainCategoryColor::of(subCategory.category ? subCategory.category->name : std::nullopt));
    fetchProductWithCategory();
    QPointer<ProductClientController> c(controller);
    // The page builder holds a guarded pointer, so if the controller is gone when it runs, the
    // view receives null and not a dangling pointer.
    qb::Navigator::instance().pushPage([c] { return new ProductWithSubcategoryView(c); },
                                       QStringLiteral("productWithSubcategory"));
}

QCoro::Task<> ProductClientController::fetchProductWithCategory() {
    const qb::OwnTicket life = life_.ticket();
    // Only the latest sub category and page land.
    const int ticket = productPageLoad_.begin();
    isLoadingProduct = true;
    const auto reply = co_await productService_->fetchProductWithSubCategory(
        selectedSubCategory().id.value_or(QString()), QString(), productPage(), 18);
    if (!life.lives() || !productPageLoad_.isLatest(ticket)) co_return;
    // A failed reply keeps the rows and paging shown so far; an accepted one without data empties
    // both.
    if (reply && reply->status.value_or(false)) {
        productList.assign(reply->data ? reply->data->data : QList<product::DataProduct>{});
        productMeta = reply->data && reply->data->meta ? *reply->data->meta : product::DataMeta{};
    }
    isLoadingProduct = false;
}

void ProductClientController::fetchWithPagination(int page) {
    productPage = page;
    fetchProductWithCategory();
}

void ProductClientController::goingToProductDetail(ProductClientController* controller,
                                                   const product::DataProduct& product) {
    // The product open before never shows, nor goes to the cart, under this one's page, and its
    // reply still under way writes nothing.
    itemRecord_.open();
    counterController.setText(QStringLiteral("1"));
    // Has to follow itemRecord_.open(), because the fetch takes its ticket from the record open at
    // that moment.
    fetchProductDetail(product.id.value_or(QString()));
    QPointer<ProductClientController> c(controller);
    qb::Navigator::instance().pushPage([c] { return new ProductDetailView(c); }, QStringLiteral("productDetail"));
}

QCoro::Task<> ProductClientController::fetchProductDetail(const QString& id) {
    // Two guards work together: the record ticket ends when another product is opened, the load
    // ticket when a newer detail load begins.
    const qb::RecordTicket life = itemRecord_.ticket();
    const int ticket = detailLoad_.begin();
    isLoadingDetail = true;
    const auto reply = co_await productService_->fetchProductDetail(id);
    // A reply for a product opened before this one is dropped.
    if (!life.lives() || !detailLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status.value_or(false) && reply->data) {
        const product::DataProductDetail& d = *reply->data;
        // The price comes as text; a missing or unreadable one converts to 0, which makes the
        // subtotal 0 as well.
        const double price = d.priceAmount.value_or(QString()).toDouble();
        item_.unitPrice.set(life, price);
        // The quantity is read now, not when the page opened, so a change made while loading
        // counts: price 12.5 and quantity 3 give 37.5.
        item_.subtotal.set(life, price * double(counter()));
        item_.productDetail.set(life, d);
        const auto& sub = d.subCategory;
        categoryColor = QColor::fromRgba(
            MainCategoryColor::of(sub && sub->category ? sub->category->name : std::nullopt));
    }
    isLoadingDetail = false;
}

void ProductClientController::incrementCounter() {
    const qb::RecordTicket now = item_.ticket();
    // Counter, field and subtotal follow in this order, as the later two read the new counter: at
    // a unit price of 2.5, going from 1 to 2 gives 5.
    item_.counter.set(now, counter() + 1);
    counterController.setText(QString::number(counter()));
    item_.subtotal.set(now, unitPrice() * double(counter()));
}

void ProductClientController::decrementCounter() {
    const qb::RecordTicket now = item_.ticket();
    // The quantity stops at 1; there the counter and the field stay untouched and the subtotal is
    // only worked out again.
    if (counter() > 1) {
        item_.counter.set(now, counter() - 1);
        counterController.setText(QString::number(counter()));
    }
    item_.subtotal.set(now, unitPrice() * double(counter()));
}

void ProductClientController::counterTyped(const QString& text) {
    // An emptied field lets the user type a new number. The counter keeps its last value
    // meanwhile, so adding to the cart with an empty field sends that quantity.
    if (text.isEmpty()) return;
    bool ok = false;
    // Text such as "2.5" or a number beyond the 64-bit range fails here; with a counter of 4 the
    // field returns to "4".
    const qint64 typed = text.toLongLong(&ok);
    if (!ok) {
        // Not a 64-bit whole number: the field goes back to the quantity it had.
        counterController.setText(QString::number(counter()));
        return;
    }
    const qb::RecordTicket now = item_.ticket();
    // A quantity below 1 would store an empty cart line.
    if (typed < 1) {
        // Both "0" and "-3" end as quantity 1, so the subtotal is one unit price.
        item_.counter.set(now, 1);
        item_.subtotal.set(now, unitPrice());
        counterController.setText(QStringLiteral("1"));
        return;
    }
    item_.counter.set(now, typed);
    item_.subtotal.set(now, unitPrice() * double(typed));
}

QCoro::Task<> ProductClientController::fetchAddToCart(const product::DataProductDetail& product, const QString& type,
                                                      const QString& projectId) {
    // The add's outcome shows also once another product is open; only the controller's end
    // silences it.
    const qb::OwnTicket life = life_.ticket();
    // The request is filled completely before the await, so a later change of quantity or product
    // does not alter it, and the product reference is not used once the coroutine has been
    // suspended.
    product::AddCartRequestModel request;
    request.qty = QString::number(counter());
    request.productId = product.id.value_or(QString());
    request.type = type;
    request.projectId = projectId;
    const auto reply = co_await productService_->fetchAddCart(request);
    if (!life.lives()) co_return;
    if (reply && reply->status.value_or(false)) {
        AlertVeltaro::validSnackBar(QStringLiteral("Add to Cart"));
        fetchCartList();
    } else {
        AlertVeltaro::errorSnackBar(QStringLiteral("Please try again .."));
    }
}

void ProductClientController::addToCartForMode() {
    // While a product loads the page shows none: nothing to add yet.
    if (isLoadingDetail()) return;
    // Only inCRM decides the kind: a lead sends its id as the project id, and every other mode, a
    // bid included, sends "Quotation" with an empty one. The add is started and not awaited; its
    // outcome shows in a snack bar.
    if (inCRM())
        fetchAddToCart(productDetail(), QStringLiteral("Lead"), leadId());
    else
        fetchAddToCart(productDetail(), QStringLiteral("Quotation"), QString());
}
