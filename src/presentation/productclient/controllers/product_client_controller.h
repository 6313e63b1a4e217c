#pragma once
// The one controller of the shop: the catalogue, a sub category's product list, the product
// detail and the quotation cart behind the badges. Its mode (plain shop, lead picker, bid picker)
// comes from the route arguments present when it is made and never changes.
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "platform/controller.h"
#include "platform/rx.h"

#include <QColor>
#include <QCoroTask>
#include <QVariantMap>

#include <memory>

class BidService;
class CRMService;
class ProductService;
class QWidget;

class ProductClientController : public qb::Controller {
    Q_OBJECT
public:
    // Takes the arguments of the route being opened (Navigator::arguments()).
    explicit ProductClientController(QObject* parent = nullptr);
    explicit ProductClientController(std::optional<QVariantMap> arguments, QObject* parent = nullptr);
    ~ProductClientController() override;

    void onInit() override;

    ProductService& productService() const { return *productService_; }
    CRMService& crmService() const { return *crmService_; }
    BidService& bidService() const { return *bidService_; }

    qb::RxList<product::DataCategory> categoryList;
    qb::RxList<product::DataSubCategory> subCategoryList;
    qb::Rx<int> selectedCategoryIndex{0};
    qb::Rx<bool> isLoadingCategory{false};
    qb::Rx<bool> isLoadingSubCategory{false};
    qb::Rx<QString> categoryId;
    qb::Rx<QString> categoryName;
    qb::Rx<bool> isLargeScreen{false};
    qb::Rx<product::DataProductDetail> productDetail;
    qb::Rx<QColor> categoryColor;
    qb::Rx<qint64> counter{1};
    qb::Rx<double> subtotal{0};
    qb::Rx<double> unitPrice{0};
    qb::Rx<bool> isLoadingDetail{false};
    TextEditingController counterController;
    qb::RxList<product::DataProduct> productList;
    qb::Rx<product::DataSubCategory> selectedSubCategory;
    qb::Rx<bool> isLoadingProduct{false};
    qb::Rx<product::DataMeta> productMeta;
    qb::Rx<int> productPage{1};
    qb::RxList<product::DataCart> cartList;
    qb::Rx<double> cartCount{0};
    qb::Rx<bool> isLoadingCart{false};
    const std::optional<QVariantMap> arguments;
    qb::Rx<bool> inCRM{false};
    qb::Rx<QString> leadId;
    qb::Rx<bool> inBid{false};
    qb::Rx<QString> bidId;
    qb::Rx<int> discountPercent{0};
    qb::Rx<bool> isFromProposal{false};
    qb::Rx<QString> roles;

    void getInitialData();
    QCoro::Task<> fetchProductCategory();
    QCoro::Task<> fetchSubProductCategory();
    void onSelectedCategory(int index, const product::DataCategory& category);
    void checkScreenSize(const QWidget* page);
    void goingToSubProduct(ProductClientController* controller, const product::DataSubCategory& subCategory);
    QCoro::Task<> fetchProductWithCategory();
    void fetchWithPagination(int page);

    void goingToProductDetail(ProductClientController* controller, const product::DataProduct& product);
    QCoro::Task<> fetchProductDetail(const QString& id);
    void incrementCounter();
    void decrementCounter();
    // The quantity field's text changed (typed, or set by the buttons).
    void counterTyped(const QString& text);
    QCoro::Task<> fetchAddToCart(const product::DataProductDetail& product, const QString& type,
                                 const QString& projectId);
    // "Add to cart" of the detail page, with the type and project id of the mode.
    void addToCartForMode();

    QCoro::Task<> fetchCartList();

private:
    std::unique_ptr<ProductService> productService_;
    std::unique_ptr<CRMService> crmService_;
    std::unique_ptr<BidService> bidService_;
};
