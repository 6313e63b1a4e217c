#pragma once
// The one controller of the shop: the catalogue, a sub category's product list, the product
// detail and the cart with its groups and ticks. Its mode (plain shop, lead picker, bid picker)
// comes from the route arguments present when it is made and never changes.
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"
#include "datalayers/models/product/quotation_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "platform/state_group.h"
#include "presentation/productclient/controllers/product_group.h"

#include <QColor>
#include <QCoroTask>
#include <QVariantMap>

#include <array>
#include <memory>

class BidService;
class CRMService;
class ProductService;
class QTimer;
struct GlobalResponse;
class QWidget;

// One group of the cart: its lines, the ticked ones, whether all are ticked, their amount.
struct CartGroupState {
    qb::RxList<CartLinePtr> lines;
    qb::RxList<CartLinePtr> selected;
    qb::Rx<bool> isSelected{false};
    qb::Rx<qint64> amount{0};
};

// The product whose detail page is open, with the quantity to add: emptied whole when the next
// product's page opens.
struct ShopItemState : qb::Group<ShopItemState> {
    using Group::Group;
    qb::GroupRx<product::DataProductDetail> productDetail;
    qb::GroupRx<qint64> counter{1};
    qb::GroupRx<double> subtotal{0};
    qb::GroupRx<double> unitPrice{0};
};

class ProductClientController : public qb::Controller {
    Q_OBJECT
    // First: the group is made over its record, and the read names below refer to it.
    qb::OpenRecord itemRecord_;
    ShopItemState item_{itemRecord_};

public:
    // Takes the arguments of the route being opened (Navigator::arguments()).
    explicit ProductClientController(QObject* parent = nullptr);
    explicit ProductClientController(std::optional<QVariantMap> arguments, QObject* parent = nullptr);
    ~ProductClientController() override;

    void onInit() override;

    ProductService& productService() const { return *productService_; }
    CRMService& crmService() const { return *crmService_; }
    BidService& bidService() const { return *bidService_; }

    // Outlive an opening: the catalogue with its blocks, the category chosen, the sub category's
    // product pages.
    qb::RxList<product::DataCategory> categoryList;
    qb::RxList<product::DataSubCategory> subCategoryList;
    qb::Rx<int> selectedCategoryIndex{0};
    qb::Rx<bool> isLoadingCategory{false};
    qb::Rx<bool> isLoadingSubCategory{false};
    qb::Rx<QString> categoryId;
    qb::Rx<QString> categoryName;
    qb::Rx<bool> isLargeScreen{false};
    // The product shown; each product's page opens it.
    ShopItemState& item() { return item_; }
    const qb::RxRead<product::DataProductDetail>& productDetail = item_.productDetail;
    const qb::RxRead<qint64>& counter = item_.counter;
    const qb::RxRead<double>& subtotal = item_.subtotal;
    const qb::RxRead<double>& unitPrice = item_.unitPrice;
    // Outlive an opening: the colour of the sub category or product page on top, the detail's
    // loading flag (its latest load's) and the quantity as typed.
    qb::Rx<QColor> categoryColor;
    qb::Rx<bool> isLoadingDetail{false};
    TextEditingController counterController;
    qb::RxList<product::DataProduct> productList;
    qb::Rx<product::DataSubCategory> selectedSubCategory;
    qb::Rx<bool> isLoadingProduct{false};
    qb::Rx<product::DataMeta> productMeta;
    qb::Rx<int> productPage{1};
    qb::Rx<bool> isSelectedAll{false};
    qb::RxList<CartLinePtr> cartList;
    qb::Rx<double> cartCount{0};
    // The seven groups in display order (ProductGroup::Id), and each field by its name.
    std::array<CartGroupState, ProductGroup::kCount> cartGroups;
    qb::RxList<CartLinePtr>& cartHarvest = cartGroups[ProductGroup::Harvest].lines;
    qb::RxList<CartLinePtr>& cartConvert = cartGroups[ProductGroup::Convert].lines;
    qb::RxList<CartLinePtr>& cartStore = cartGroups[ProductGroup::Store].lines;
    qb::RxList<CartLinePtr>& cartEnjoy = cartGroups[ProductGroup::Enjoy].lines;
    qb::RxList<CartLinePtr>& cartAccessories = cartGroups[ProductGroup::Accessories].lines;
    qb::RxList<CartLinePtr>& cartStandardPackage = cartGroups[ProductGroup::StandardPackage].lines;
    qb::RxList<CartLinePtr>& cartOthers = cartGroups[ProductGroup::Others].lines;
    qb::RxList<CartLinePtr>& selectedHarvest = cartGroups[ProductGroup::Harvest].selected;
    qb::RxList<CartLinePtr>& selectedConvert = cartGroups[ProductGroup::Convert].selected;
    qb::RxList<CartLinePtr>& selectedStore = cartGroups[ProductGroup::Store].selected;
    qb::RxList<CartLinePtr>& selectedEnjoy = cartGroups[ProductGroup::Enjoy].selected;
    qb::RxList<CartLinePtr>& selectedAccessories = cartGroups[ProductGroup::Accessories].selected;
    qb::RxList<CartLinePtr>& selectedStandardPackage = cartGroups[ProductGroup::StandardPackage].selected;
    qb::RxList<CartLinePtr>& selectedOthers = cartGroups[ProductGroup::Others].selected;
    qb::Rx<bool>& isSelectedHarvest = cartGroups[ProductGroup::Harvest].isSelected;
    qb::Rx<bool>& isSelectedConvert = cartGroups[ProductGroup::Convert].isSelected;
    qb::Rx<bool>& isSelectedStore = cartGroups[ProductGroup::Store].isSelected;
    qb::Rx<bool>& isSelectedEnjoy = cartGroups[ProductGroup::Enjoy].isSelected;
    qb::Rx<bool>& isSelectedAccessories = cartGroups[ProductGroup::Accessories].isSelected;
    qb::Rx<bool>& isSelectedStandardPackage = cartGroups[ProductGroup::StandardPackage].isSelected;
    qb::Rx<bool>& isSelectedOthers = cartGroups[ProductGroup::Others].isSelected;
    qb::Rx<qint64>& amountHarvest = cartGroups[ProductGroup::Harvest].amount;
    qb::Rx<qint64>& amountConvert = cartGroups[ProductGroup::Convert].amount;
    qb::Rx<qint64>& amountStore = cartGroups[ProductGroup::Store].amount;
    qb::Rx<qint64>& amountEnjoy = cartGroups[ProductGroup::Enjoy].amount;
    qb::Rx<qint64>& amountAccessories = cartGroups[ProductGroup::Accessories].amount;
    qb::Rx<qint64>& amountStandardPackage = cartGroups[ProductGroup::StandardPackage].amount;
    qb::Rx<qint64>& amountOthers = cartGroups[ProductGroup::Others].amount;
    qb::RxList<CartLinePtr> selectedCart;
    qb::Rx<bool> isLoadingCart{false};
    qb::Rx<qint64> amountSelected{0};
    // The cart above is no record that opens: one cart per mode for the controller's whole life,
    // its loads ended by its own latest-load serial and the controller's lifetime.
    const std::optional<QVariantMap> arguments;
    qb::Rx<bool> inCRM{false};
    qb::Rx<QString> leadId;
    qb::Rx<bool> inBid{false};
    qb::Rx<QString> bidId;
    qb::Rx<int> discountPercent{0};
    qb::Rx<bool> isFromProposal{false};
    qb::Rx<QString> roles;

    // The controller's own lifetime, for views awaiting its tasks.
    qb::OwnTicket ownTicket() const { return life_.ticket(); }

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

    // Clears the ticks, starts the load of the mode's cart and opens the cart page.
    void goingToCart();
    // The user's own cart (type "Quotation"), which also sets the badges' count.
    QCoro::Task<> fetchCartList();
    // The lead's cart. `showLoading` false reloads it behind the rows shown, as
    // fetchUpdateCartList does for the own cart.
    QCoro::Task<> fetchCartListCRM(bool showLoading = true);
    // The own cart again, without the placeholders and without touching the count.
    QCoro::Task<> fetchUpdateCartList();
    void clearDataCart();
    // One line ticked or unticked, by the record its row shows (the list's record of that id);
    // `groupName` names the group (anything else is Others).
    void itemCartSelected(bool value, const CartLinePtr& shown, const QString& groupName);
    // A group card's tick box.
    void onSelectedGroupCart(ProductGroup::Id group, bool value);
    // Every line; the page sets isSelectedAll itself before calling this.
    void onSelectedAllCart(bool value);
    void calculateAmountGroup();
    // Whether the line is in the selection of the group `groupName` names (the row's tick).
    bool isCartLineTicked(const CartLinePtr& line, const QString& groupName) const;
    // Sends a line's new quantity; true once the server stored it (the cart then reloads).
    // Otherwise "Please try again .." shows and the caller puts the stored quantity back.
    QCoro::Task<bool> updateCartData(QString id, QString productId, QString qty);
    QCoro::Task<> deleteCartData(QString id);
    // After a delete the placeholders stay this long (tests shorten it).
    int cartLoadingTailMs = 2000;
    // The loads' common end: replaces cartList and the group lists by a reply's lines (and, with
    // `withCount`, sets cartCount from them).
    void setCartLines(QList<product::DataCart> rows, bool withCount);

    // The order summary of the ticked lines and the quotation request.
    qb::Rx<qint64> grossAmount{0};
    qb::Rx<qint64> totalAmount{0};
    qb::Rx<double> vatAmount{0};
    qb::Rx<double> totalFinal{0};
    TextEditingController quotationNameController;
    qb::Rx<bool> isQuotationNameFilled{false};
    qb::Rx<bool> isSavingQuotation{false};
    void goingToProductSummary();
    // "Request for Quotation": stores a quotation of the ticked lines under the typed name. Does
    // nothing while a store is under way or the name is empty.
    QCoro::Task<> requestQuotation(int summaryRouteId);
    QCoro::Task<> fetchAddQuotation(int summaryRouteId);

    // After a stored quotation the quotation list takes the summary page's place.
    void goingToQuotationInProductSummary(int summaryRouteId);

    // The own quotations, a page at a time; an administrator ticks and deletes them.
    qb::RxList<product::DataQuotation> quotationList;
    qb::Rx<bool> isLoadingQuotation{false};
    qb::Rx<int> quotationPage{1};
    qb::Rx<product::DataMeta> quotationMeta;
    qb::RxList<QString> selectedQuotationIds;
    void goingToQuotation();
    QCoro::Task<> fetchQuotationList();
    void fetchQuotationPagination(int page);
    // Adds the id when absent, removes it when present.
    void toggleQuotationSelected(const QString& id);
    QCoro::Task<> fetchDeleteQuotationSelected();

    // Hand-off of the ticked lines in lead or bid mode, run by the cart page's button: saves
    // first; only a stored save closes the cart page and the page beneath it with true.
    qb::Rx<bool> isSavingProductOverview{false};
    QCoro::Task<> goingToSaveProductOverview(int cartRouteId);
    // Each sends its own copies of the ticked lines and ids.
    QCoro::Task<std::optional<GlobalResponse>> goingToSaveProductOverviewCRM();
    QCoro::Task<std::optional<GlobalResponse>> goingToSaveProductOverviewBid();

private:
    void updateSelectionFlags(ProductGroup::Id group);
    // Moves the ticks onto the records of a reload (`before` is the list it replaced).
    void retickReloaded(const QList<CartLinePtr>& before);
    // The loads of the rows shown: a ticket each, and whether the latest one may write.
    int beginCartLinesLoad(bool showLoading);
    bool endCartLinesLoad(int ticket);
    // The reload behind the rows after a quantity change.
    void reloadCartLines();

    std::unique_ptr<ProductService> productService_;
    std::unique_ptr<CRMService> crmService_;
    std::unique_ptr<BidService> bidService_;
    QTimer* cartLoadingTail_ = nullptr;
    // The latest load of each list or page; an older one's reply is dropped.
    qb::LatestLoad subCategoryLoad_, productPageLoad_, detailLoad_, cartLinesLoad_, quotationLoad_;
    // Loads that belong to the controller itself: dropped once it is gone.
    qb::Lifetime life_;
    // A load that showed the placeholders is still to end them.
    bool cartPlaceholdersOwed_ = false;
    // A load of the rows started and its latest ticket not yet ended.
    bool cartLinesPending_ = false;
    // The category whose blocks subCategoryList holds.
    QString subCategoryListOf_;
};
