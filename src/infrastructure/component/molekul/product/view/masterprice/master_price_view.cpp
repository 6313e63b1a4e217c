/*
 * Shows the main categories held by MasterPriceController as blocks of tappable cards and opens
 * the item page of a tapped sub category. The constructor builds the fixed parts once, then
 * listens to the controller's loading flag and category list. Either change leads to showList(),
 * which picks the list or the spinner and rebuilds every block from the controller's present data.
 * Searching asks the controller for a new fetch, and its result comes back through the same
 * listeners. A card's tap goes to openItems(), which needs nothing from this view.
 */
#include "infrastructure/component/molekul/product/view/masterprice/master_price_view.h"

#include "datalayers/models/product/product_rows.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/product/view/masterprice/master_price_item.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/molekul/product/view/productitem/product_item_view.h"
#include "infrastructure/navigation/bindings/controllers/product_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/product/controllers/master_price_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

MasterPriceView::MasterPriceView(QWidget* parent)
    : QWidget(parent), controller_(qb::Registry::instance().find<MasterPriceController>()) {
    setObjectName(QStringLiteral("MasterPriceView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(ProductListFrame::titleRow(QStringLiteral("Master Price"), devicePixelRatioF()));
    QPointer<MasterPriceController> c = controller_;
    // The box edits the controller's own search text, so a fetch takes no argument here. A search
    // during a running load is dropped, not queued.
    auto* search = new InputVeltaroSufix({.controller = c ? c->searchController : nullptr,
                                          .hint = QStringLiteral("Search"),
                                          .height = 48,
                                          .width = 300,
                                          .onSearch = [c] {
                                              if (c && !c->isLoading()) c->fetchProductCategory();
                                          }});
    search->setObjectName(QStringLiteral("masterPriceSearch"));
    search->searchButton()->setObjectName(QStringLiteral("masterPriceSearchButton"));
    column->addWidget(search, 0, Qt::AlignLeft);

    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("masterPriceBody"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("masterPriceScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("masterPriceList"));
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(20);
    scroll->setWidget(content);
    body_->addWidget(scroll);
    auto* spinner = new QWidget;
    spinner->setObjectName(QStringLiteral("masterPriceSpinner"));
    auto* spinnerBox = new QVBoxLayout(spinner);
    spinnerBox->addWidget(new LoadingVeltaro, 0, Qt::AlignCenter);
    body_->addWidget(spinner);
    column->addWidget(body_, 1);
    // Without a controller the page keeps its heading, search box and empty list, and nothing is
    // listened to.
    if (!c) return;
    // Both listeners are tied to this view. The direct call after them draws what the controller
    // already holds, as this constructor starts no fetch itself.
    c->isLoading.listen(this, [this] { showList(); });
    c->categoryList.listen(this, [this] { showList(); });
    showList();
}

void MasterPriceView::showList() {
    if (!controller_) return;
    // The indexes follow the order in which the constructor filled the stack: 0 is the scrolling
    // list, 1 the spinner.
    body_->setCurrentIndex(controller_->isLoading() ? 1 : 0);
    // takeAt() hands over the layout item but not its widget, so both are freed here. The widget
    // goes through deleteLater() because a rebuild may start while one of its events is still
    // being handled. The closing stretch is taken out too, so stretches don't pile up over
    // rebuilds.
    while (auto* item = list_->takeAt(0)) {
        if (auto* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (const auto& category : controller_->categoryList()) {
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("masterPriceCategory"));
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(8);
        const QString name = category.name.value_or(QString());
        auto* label = new KitLabel(name);
        label->setObjectName(QStringLiteral("masterPriceCategoryName"));
        headingSemi3.copyWith(KitColor::darkText).applyTo(label);
        blockColumn->addWidget(label);
        // A category without sub categories shows its name alone, with no empty row of fixed
        // height under it.
        if (!category.subCategories.isEmpty()) {
            auto* rowScroll = new QScrollArea;
            rowScroll->setObjectName(QStringLiteral("masterPriceRow"));
            rowScroll->setFrameShape(QFrame::NoFrame);
            rowScroll->setWidgetResizable(true);
            rowScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* row = new QWidget;
            auto* rowLine = new QHBoxLayout(row);
            rowLine->setContentsMargins(0, 0, 0, 0);
            rowLine->setSpacing(12);
            // Each card's action keeps its own copy of the sub category, since the controller's
            // list may be replaced while the card still exists.
            for (const auto& sub : category.subCategories)
                rowLine->addWidget(new MasterPriceItem(sub, [sub] { openItems(sub); }, name));
            rowLine->addStretch();
            rowScroll->setWidget(row);
            // The row is 152 high in all. The vertical bar is switched off, so content taller than
            // that would be cut off.
            rowScroll->setFixedHeight(138 + 14);
            blockColumn->addWidget(rowScroll);
        }
        list_->addWidget(block);
    }
    list_->addStretch();
}

// ProductItemView looks up its ProductItemController in the registry while it is being built, so
// the controllers must be renewed by then.
void MasterPriceView::openItems(const product::DataSubCategory& subCategory) {
    // A page of its own with new item and form controllers; the master price is not reloaded
    // when it closes.
    qb::Navigator::instance().toPageForResult(
        [] { return new ProductItemView; }, QStringLiteral("ProductItemView"),
        {{QStringLiteral("sub_category"), QVariant::fromValue(subCategory)}},
        [] { ProductControllerBinding::renew<ProductItemController, FormProductController>(); });
}
