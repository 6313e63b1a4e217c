/*
 * Shows the catalogue as one scrolling page: a row of category buttons, then a block with a header
 * and a limited number of product cards for each subcategory. The data, the selection and the
 * loading flags live in the controller, and a change of one of them replaces the whole body.
 * Resizing and showing the view only call checkScreenSize; a new card height arrives through the
 * isLargeScreen listener. Taps go back to the controller with copies of the rows they were built
 * from.
 */
#include "infrastructure/component/molekul/productclient/product_list_view.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/productclient/category_button.h"
#include "infrastructure/component/molekul/productclient/product_card_item.h"
#include "infrastructure/component/molekul/productclient/product_grid.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_shimmer.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

ProductListView::ProductListView(ProductClientController* controller, QWidget* parent)
    : QScrollArea(parent), controller_(controller) {
    setObjectName(QStringLiteral("ProductListView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the page is meant to scroll vertically only.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (controller) {
        auto again = [this] { rebuild(); };
        controller->categoryList.listen(this, again);
        controller->subCategoryList.listen(this, again);
        controller->selectedCategoryIndex.listen(this, again);
        controller->isLoadingCategory.listen(this, again);
        controller->isLoadingSubCategory.listen(this, again);
        controller->isLargeScreen.listen(this, again);
    }
    rebuild();
}

void ProductListView::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    if (controller_) controller_->checkScreenSize(this);
}

void ProductListView::showEvent(QShowEvent* e) {
    QScrollArea::showEvent(e);
    if (controller_) controller_->checkScreenSize(this);
}

// Two percent of the window's height, but at least 4: a window 900 high gives 18, and one 150 high
// gives 3, which is raised to 4.
int ProductListView::gap() const { return qMax(4, int(window()->height() * 0.02)); }

// Builds a complete new body before the old one is removed, then restores the scroll position.
// Without a controller the view stays empty.
void ProductListView::rebuild() {
    if (rebuilding_ || !controller_) return;
    // If checkScreenSize changes isLargeScreen, its listener calls rebuild again from inside this
    // call. The flag makes that nested call return, and this one goes on with the new value. The
    // check has to come before cardHeightFor reads isLargeScreen.
    rebuilding_ = true;
    controller_->checkScreenSize(this);
    rebuilding_ = false;
    ProductClientController* c = controller_;
    // Remembered now, because taking the old body out loses the position.
    const int scroll = verticalScrollBar() ? verticalScrollBar()->value() : 0;

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("productListBody"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(0);
    col->addWidget(categoryRow());
    col->addSpacing(gap());
    const int cardHeight = cardHeightFor(c->isLargeScreen());
    // The category row has its own loading flag, so real buttons can stand above these two
    // placeholder blocks, which are given the height of a card.
    if (c->isLoadingSubCategory()) {
        for (int i = 0; i < 2; ++i) {
            if (i) col->addSpacing(gap());
            col->addWidget(ShopShimmer::block(cardHeight));
        }
    } else {
        for (int i = 0; i < c->subCategoryList.size(); ++i) {
            if (i) col->addSpacing(gap());
            col->addWidget(subCategoryBlock(i));
        }
    }
    col->addStretch(1);
    // takeWidget passes ownership back, so the old body is deleted here; on the first build it is
    // null. setWidget then makes the scroll area the owner of the new one.
    delete takeWidget();
    setWidget(body);
    // The scroll bar limits the value to its current range, so an offset beyond that range is not
    // kept.
    verticalScrollBar()->setValue(scroll);
}

// Equal stretch factors, together with the ignored width hint of CategoryButton, make the buttons
// equally wide whatever their names are.
QWidget* ProductListView::categoryRow() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("categoryRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    ProductClientController* c = controller_;
    if (c->isLoadingCategory()) {
        for (int i = 0; i < 5; ++i) h->addWidget(ShopShimmer::button(), 1);
        return row;
    }
    QPointer<ProductClientController> guard(c);
    for (int i = 0; i < c->categoryList.size(); ++i) {
        // The handler captures this copy and its index, so a tap reports the row as it was when
        // the button was built. The guarded pointer turns the tap into nothing once the controller
        // is gone.
        const product::DataCategory category = c->categoryList.at(i);
        auto* b = new CategoryButton(
            category.name.value_or(QString()),
            [guard, i, category] {
                if (guard) guard->onSelectedCategory(i, category);
            },
            i == c->selectedCategoryIndex());
        h->addWidget(b, 1);
    }
    return row;
}

// Builds one block from a copy of the subcategory at this index, which must be within
// subCategoryList. Without products it has neither "See More" nor a grid, but the out-of-stock
// notice under the header.
QWidget* ProductListView::subCategoryBlock(int index) {
    ProductClientController* c = controller_;
    const product::DataSubCategory sub = c->subCategoryList.at(index);
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("subCategoryBlock"));
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    auto* header = new QFrame(block);
    header->setObjectName(QStringLiteral("subCategoryHeader"));
    header->setStyleSheet(QStringLiteral("#subCategoryHeader { background: %1; border-radius: 4px; }")
                              .arg(KitColor::argb(KitColor::lightGrey).name()));
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(12, 8, 12, 8);
    auto* name = new KitLabel(sub.name.value_or(QString()), header);
    name->setObjectName(QStringLiteral("subCategoryName"));
    name->setTextFormat(Qt::PlainText);
    headingB4.applyTo(name);
    h->addWidget(name, 1);
    QPointer<ProductClientController> guard(c);
    if (!sub.products.isEmpty()) {
        auto* more = new QPushButton(QStringLiteral("See More"), header);
        more->setObjectName(QStringLiteral("seeMore"));
        more->setFlat(true);
        more->setCursor(Qt::PointingHandCursor);
        headingSemi5.applyTo(more);
        more->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                                .arg(KitColor::argb(KitColor::brandRed).name()));
        // The lambda holds its own copy of the subcategory, since the controller's list may have
        // been replaced by the time of the click.
        connect(more, &QPushButton::clicked, block, [guard, sub] {
            if (guard) guard->goingToSubProduct(guard, sub);
        });
        h->addWidget(more);
    }
    col->addWidget(header);

    if (sub.products.isEmpty()) {
        col->addWidget(outOfStock());
        return block;
    }
    auto* grid = new ProductGrid(cardHeightFor(c->isLargeScreen()), block);
    // Shows at most kBlockCards products, or all of them when there are fewer. The explicit
    // qsizetype is needed because qMin takes two values of one type.
    for (int i = 0; i < qMin<qsizetype>(kBlockCards, sub.products.size()); ++i) {
        const product::DataProduct item = sub.products.at(i);
        // Created without a parent; addCard makes the grid its owner and sets its height.
        grid->addCard(new ProductCardItem(
            [guard, item] {
                if (guard) guard->goingToProductDetail(guard, item);
            },
            item));
    }
    col->addWidget(grid);
    return block;
}

// Fixed content that reads nothing from the controller. The caller's layout gives the returned
// widget its parent.
QWidget* ProductListView::outOfStock() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("outOfStock"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 12, 0, 12);
    col->setSpacing(6);
    col->setAlignment(Qt::AlignHCenter);
    auto* picture = new KitLabel(w);
    picture->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_product_empty.svg"), 100, 100));
    picture->setFixedSize(100, 100);
    col->addWidget(picture, 0, Qt::AlignHCenter);
    auto* title = new KitLabel(QStringLiteral("Sorry, this product is out of stock"), w);
    title->setObjectName(QStringLiteral("outOfStockTitle"));
    headingB4.applyTo(title);
    col->addWidget(title, 0, Qt::AlignHCenter);
    auto* text = new KitLabel(QStringLiteral("Check back soon for updates or explore our similar products"), w);
    regular5.applyTo(text);
    col->addWidget(text, 0, Qt::AlignHCenter);
    return w;
}
