/*
 * Shows one page of a sub category's products and follows the controller's state. The constructor
 * builds the lasting frame and scroll area and makes rebuild the listener for loading, products,
 * page data, category and screen size. Each rebuild replaces the header, the cards and the page
 * links as a whole. A page link asks the controller to fetch, and the changes this causes come
 * back through those listeners.
 */
#include "infrastructure/component/molekul/productclient/product_with_subcategory_view.h"

#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/productclient/product_card_item.h"
#include "infrastructure/component/molekul/productclient/product_grid.h"
#include "infrastructure/component/molekul/productclient/product_list_view.h"
#include "infrastructure/component/molekul/productclient/shop_header_box.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"
#include "presentation/productclient/widgets/shop_shimmer.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

ProductWithSubcategoryView::ProductWithSubcategoryView(ProductClientController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), routeId_(qb::Navigator::instance().currentRouteId()) {
    setObjectName(QStringLiteral("ProductWithSubcategoryView"));
    QPointer<ProductClientController> c(controller);
    // The tap handlers copy the route id and the guarded pointer, so they need not reach through
    // this view after popRoute has closed it.
    const int route = routeId_;
    // Closed first, so the cart lies directly on the shop's main page.
    actions_ = new ShopAppBarActions(controller, {.withBadge = false, .onCart = [c, route] {
                                                      qb::Navigator::instance().popRoute(route);
                                                      if (c) c->goingToCart();
                                                  },
                                                  // This page stays open below the quotations.
                                                  .onQuotation = [c] {
                                                      if (c) c->goingToQuotation();
                                                  }});
    column_ = GlobalPage::frame(this, {.title = QStringLiteral("Products"), .action = actions_});
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("productListScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_->addWidget(scroll_, 1);
    if (controller) {
        // Nothing is merged here: a fetch that changes the loading flag, the list and the page
        // data asks for a rebuild each time.
        auto again = [this] { rebuild(); };
        controller->isLoadingProduct.listen(this, again);
        controller->productList.listen(this, again);
        controller->productMeta.listen(this, again);
        controller->selectedSubCategory.listen(this, again);
        controller->categoryColor.listen(this, again);
        controller->isLargeScreen.listen(this, again);
    }
    rebuild();
}

// Only measures. The cards are rebuilt when the measurement changes isLargeScreen, through the
// listener set in the constructor.
void ProductWithSubcategoryView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (controller_) controller_->checkScreenSize(this);
}

void ProductWithSubcategoryView::rebuild() {
    if (rebuilding_ || !controller_) return;
    // checkScreenSize can change isLargeScreen, whose listener calls rebuild again. The flag makes
    // that inner call return at once, and the outer one goes on with the new value.
    rebuilding_ = true;
    controller_->checkScreenSize(this);
    rebuilding_ = false;
    ProductClientController* c = controller_;

    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(16);
    const auto& sub = c->selectedSubCategory();
    const QString mainName = sub.category ? sub.category->name.value_or(QString()) : QString();
    col->addWidget(new ShopHeaderBox(c->categoryColor(), mainName + QStringLiteral(" / ") + sub.name.value_or(QString()), QString(), body));

    // Read after the measurement above, so the height fits the present size: 280 on a large
    // screen, 180 otherwise, the same as in the catalogue.
    const int cardHeight = ProductListView::cardHeightFor(c->isLargeScreen());
    auto* grid = new ProductGrid(cardHeight, body);
    if (c->isLoadingProduct()) {
        // Placeholders are 10 pixels taller than the card height, so 290 or 190.
        for (int i = 0; i < 12; ++i) grid->addCard(ShopShimmer::card(cardHeight + 10));
    } else {
        QPointer<ProductClientController> guard(c);
        const int route = routeId_;
        for (const auto& item : c->productList()) {
            // The handler holds its own copy of the item, because the controller may replace
            // productList while the card is still on screen.
            grid->addCard(new ProductCardItem(
                [guard, item, route] {
                    // Closed first, so the detail page opens over the catalogue.
                    qb::Navigator::instance().popRoute(route);
                    if (guard) guard->goingToProductDetail(guard, item);
                },
                item));
        }
    }
    col->addWidget(grid);
    col->addStretch(1);
    // The old cards and page links are deleted later: the tap that asked for this rebuild (a
    // page link) is still running in one of them.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    // setWidget deletes a widget it still holds at once, so takeWidget has to come before it. It
    // also takes ownership of body, which was made without a parent.
    scroll_->setWidget(body);

    if (links_) {
        links_->hide();
        // Leaving the parent takes the old bar out of column_ right away, although its deletion
        // waits for the event loop. Otherwise old and new links would briefly share the layout.
        links_->setParent(nullptr);
        links_->deleteLater();
    }
    links_ = nullptr;
    // No page links while loading. links_ is already null here, so the next rebuild does not touch
    // the bar that is being deleted.
    if (c->isLoadingProduct()) return;
    links_ = new QWidget(this);
    links_->setObjectName(QStringLiteral("pageLinks"));
    auto* row = new QHBoxLayout(links_);
    row->setContentsMargins(16, 8, 16, 12);
    row->addStretch(1);
    QPointer<ProductClientController> guard(c);
    row->addWidget(new PageBar({.links = c->productMeta().links,
                                .currentPage = c->productPage(),
                                .onPage = [guard](int page) {
                                    if (guard) guard->fetchWithPagination(page);
                                }},
                               links_));
    // Added after the scroll area, so the links stay in view below it while the cards scroll.
    column_->addWidget(links_);
}
