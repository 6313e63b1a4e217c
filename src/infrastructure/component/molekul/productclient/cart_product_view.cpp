/*
 * Shows the cart as one card per product group beside an order panel, and follows the controller's
 * lists and totals. Changes of the loading flag or the lines lead to rebuild, which picks the page
 * and creates or reuses cards; changes of the selection or the amounts lead to refresh, which only
 * updates what is there. Both are collected, so a burst of changes costs one pass. The cards and
 * rows keep no selection of their own: a toggle goes to the controller, and refresh reads the
 * result back. The route id taken at construction is what the page later closes or hands on.
 */
#include "infrastructure/component/molekul/productclient/cart_product_view.h"

#include "datalayers/models/product/cart_list_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/productclient/cart_item.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"
#include "presentation/productclient/widgets/shop_parts.h"
#include "presentation/productclient/widgets/shop_price.h"
#include "presentation/productclient/widgets/shop_shimmer.h"
#include "presentation/productclient/widgets/shop_tick_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same height sizes the header widget and the coloured band in paintFrame, so the two stay
// aligned.
constexpr int kHeaderHeight = CartGroupCard::kHeaderHeight;
constexpr qreal kCartRadius = 8;

using ShopParts::label;

using ShopParts::rule;

// The lead case is tested first and so wins if both hold; orderDetailPressed sends either case to
// the same save.
QString orderButtonText(const ProductClientController& c) {
    if (c.inCRM()) return QStringLiteral("Submit to Lead Proposal");
    if (c.inBid()) return QStringLiteral("Submit to Revision Proposal");
    return QStringLiteral("Next");
}

}  // namespace

CartGroupCard::CartGroupCard(ProductClientController* controller, ProductGroup::Id group,
                             const QList<CartLinePtr>& lines, QWidget* parent)
    : QFrame(parent), controller_(controller), group_(group) {
    setObjectName(QStringLiteral("cartGroup"));
    const QRgb colour = ProductGroup::colour(group);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(kHeaderHeight);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 0, 14, 0);
    headerRow->setSpacing(10);
    tick_ = new ShopTickBox(ShopTickBox::onColour(colour), QString(), header);
    tick_->setObjectName(QStringLiteral("cartGroupTick"));
    // The whole group is changed in the controller, and refresh then brings the group tick, the
    // amount and each row's tick in line with it.
    connect(tick_, &QCheckBox::toggled, this, [this](bool value) {
        if (controller_) controller_->onSelectedGroupCart(group_, value);
        refresh();
    });
    headerRow->addWidget(tick_);
    headerRow->addWidget(label(ProductGroup::name(group), headingB4.copyWith(KitColor::white), "cartGroupName", header),
                         1);
    column->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 14, 14, 10);
    body->setSpacing(15);
    for (const auto& line : lines) {
        // The delete callback keeps the id by value. That stays right after setLines, because
        // rebuildCards reuses a card only when the ids and their order are unchanged.
        const QString id = line->id.value_or(QString());
        QPointer<ProductClientController> c(controller);
        auto* row = new CartItem(controller, line, [c, id] {
            if (c) c->deleteCartData(id);
        }, this);
        rows_.append(row);
        body->addWidget(row);
    }
    column->addLayout(body);

    auto* foot = new QVBoxLayout;
    foot->setContentsMargins(14, 0, 14, 12);
    foot->setSpacing(10);
    foot->addWidget(rule(this));
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(label(QStringLiteral("Amount"), regular4, "cartGroupAmountLabel", this));
    amountRow->addStretch(1);
    amount_ = label(QString(), headingB4, "cartGroupAmount", this);
    amountRow->addWidget(amount_);
    foot->addLayout(amountRow);
    column->addLayout(foot);
    // The tick and the amount were created blank; this fills them from the controller's present
    // state.
    refresh();
}

// In row order, since rebuildCards compares this list with the controller's lines. A missing id
// becomes an empty text there too, so both sides are built alike.
QStringList CartGroupCard::lineIds() const {
    QStringList ids;
    for (const auto* row : rows_) ids << row->cart()->id.value_or(QString());
    return ids;
}

// Lines are matched to rows by position alone, so the caller must have checked that the ids agree.
// Rows are neither added nor removed here.
void CartGroupCard::setLines(const QList<CartLinePtr>& lines) {
    for (qsizetype i = 0; i < rows_.size() && i < lines.size(); ++i) rows_[i]->setCart(lines[i]);
}

// Reads the controller and changes nothing in it, so it can be run after any change of the
// selection.
void CartGroupCard::refresh() {
    if (!controller_) return;
    const CartGroupState& state = controller_->cartGroups[group_];
    tick_->setTicked(state.isSelected());
    amount_->setText(ShopPrice::idrWhole(state.amount()));
    for (auto* row : rows_) row->refreshTick();
}

void CartGroupCard::paintEvent(QPaintEvent*) { paintFrame(this, group_); }

void CartGroupCard::paintFrame(QWidget* card, ProductGroup::Id group) {
    QPainter p(card);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = KitColor::argb(ProductGroup::colour(group));
    // The inset is half the 1.5 pen, because a stroke is centred on its path: on a card 300 wide
    // the path runs from 0.75 to 299.25 and the stroke fills exactly 0 to 300.
    const QRectF box = QRectF(card->rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath outline;
    outline.addRoundedRect(box, kCartRadius, kCartRadius);
    p.fillPath(outline, KitColor::argb(KitColor::white));
    p.save();
    // Clipping rounds the band's upper corners to the card's shape. It is undone before the
    // outline is drawn, since the clip would cut off the outer half of the stroke.
    p.setClipPath(outline);
    p.fillRect(QRectF(0, 0, card->width(), kHeaderHeight), colour);
    p.restore();
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

// The id is that of the route on top while the view is being built, so the view has to be created
// once its own route is current; a later lookup could name a page opened above it.
CartProductView::CartProductView(ProductClientController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), routeId_(qb::Navigator::instance().currentRouteId()) {
    setObjectName(QStringLiteral("CartProductView"));
    // A lead's cart is no quotation.
    QPointer<ProductClientController> guard(controller);
    QWidget* action = controller && !controller->inCRM() ? ShopAppBarActions::quotationButton([guard] {
        if (guard) guard->goingToQuotation();
    })
                                                         : nullptr;
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Cart"), .action = action});
    // The order of building matters: emptyState, loadingColumns and orderDetail use pages_,
    // columns_ and lines_ as parents, so each of these must exist before its helper is called.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("cartPages"));
    column->addWidget(pages_, 1);
    empty_ = emptyState();
    pages_->addWidget(empty_);

    cart_ = new QWidget(pages_);
    cart_->setObjectName(QStringLiteral("cartContent"));
    auto* cartColumn = new QVBoxLayout(cart_);
    cartColumn->setContentsMargins(16, 16, 16, 0);
    cartColumn->setSpacing(16);
    cartColumn->addWidget(ShopParts::headerBox("cartHeader", QStringLiteral("My Cart"), "cartTitle", cart_));
    columns_ = new QStackedWidget(cart_);
    cartColumn->addWidget(columns_, 1);
    loading_ = loadingColumns();
    columns_->addWidget(loading_);

    lines_ = new QWidget(columns_);
    lines_->setObjectName(QStringLiteral("cartLines"));
    auto* linesRow = new QHBoxLayout(lines_);
    linesRow->setContentsMargins(0, 0, 0, 0);
    linesRow->setSpacing(20);
    scroll_ = new QScrollArea(lines_);
    scroll_->setObjectName(QStringLiteral("cartScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cardsHost_ = new QWidget;
    cardsColumn_ = new QVBoxLayout(cardsHost_);
    cardsColumn_->setContentsMargins(0, 0, 6, 16);
    cardsColumn_->setSpacing(16);
    selectAll_ = new ShopTickBox(ShopTickBox::filled(KitColor::brandRed), QStringLiteral("Select All Products"), cardsHost_);
    selectAll_->setObjectName(QStringLiteral("cartSelectAll"));
    headingSemi3.applyTo(selectAll_);
    QPointer<ProductClientController> c(controller);
    // The flag is set before the lines are selected, and refresh then shows the controller's
    // result at once instead of waiting for the collected pass.
    connect(selectAll_, &QCheckBox::toggled, this, [this, c](bool value) {
        if (!c) return;
        c->isSelectedAll = value;
        c->onSelectedAllCart(value);
        refresh();
    });
    cardsColumn_->addWidget(selectAll_);
    // The stretch stays last and the select-all box first; rebuildCards inserts the cards between
    // them.
    cardsColumn_->addStretch(1);
    scroll_->setWidget(cardsHost_);
    linesRow->addWidget(scroll_, 1);
    linesRow->addWidget(orderDetail(), 0, Qt::AlignTop);
    columns_->addWidget(lines_);
    pages_->addWidget(cart_);

    // Lists and the loading flag can change which widgets are needed, so they ask for a rebuild.
    // Selections and amounts change only what existing widgets show, so they ask for a refresh.
    if (controller) {
        auto again = [this] { scheduleRebuild(); };
        controller->isLoadingCart.listen(this, again);
        controller->cartList.listen(this, again);
        auto again2 = [this] { scheduleRefresh(); };
        controller->selectedCart.listen(this, again2);
        controller->isSelectedAll.listen(this, again2);
        controller->amountSelected.listen(this, again2);
        // Handled without the delay of scheduleRefresh, so the bar and the button are locked as
        // soon as the save starts.
        controller->isSavingProductOverview.listen(this, [this] {
            // The back arrow (and Escape) wait for the save; the button stays busy.
            if (auto* bar = findChild<GlobalAppBar*>()) bar->setLoading(controller_ && controller_->isSavingProductOverview());
            refresh();
        });
        for (const auto& group : controller->cartGroups) {
            group.lines.listen(this, again);
            group.selected.listen(this, again2);
            group.isSelected.listen(this, again2);
            group.amount.listen(this, again2);
        }
    }
    // Run directly, so the first page is already right when the view appears, even if the cart was
    // loaded earlier.
    rebuild();
}

QWidget* CartProductView::emptyState() {
    // The id is copied into a local, so the button's callback holds a plain number and does not
    // depend on the view.
    const int route = routeId_;
    return ShopParts::emptyState({.name = "cartEmpty",
                                  .picture = QStringLiteral("assets/icons/ic_cart_empty.svg"),
                                  .title = QStringLiteral("Your cart is empty"),
                                  .text = QStringLiteral("Please choose any items from product list"),
                                  .button = QStringLiteral("Choose Product"),
                                  .buttonName = "chooseProduct",
                                  .onPressed = [route] { qb::Navigator::instance().popRoute(route); }},
                                 pages_);
}

QWidget* CartProductView::loadingColumns() {
    auto* w = new QWidget(columns_);
    w->setObjectName(QStringLiteral("cartLoading"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    for (int i = 0; i < 6; ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        auto* box = ShopShimmer::box(94, w);
        box->setFixedWidth(78);
        line->addWidget(box, 0, Qt::AlignTop);
        auto* bars = new QVBoxLayout;
        bars->setSpacing(0);
        for (int b = 0; b < 3; ++b) bars->addWidget(ShopShimmer::box(28, w));
        bars->addStretch(1);
        line->addLayout(bars, 1);
        left->addLayout(line);
    }
    left->addStretch(1);
    row->addLayout(left, 1);
    auto* panel = ShopShimmer::box(130, w);
    // The same width as the panel in orderDetail, so the columns do not shift when the placeholder
    // gives way to the real lines.
    panel->setFixedWidth(300);
    row->addWidget(panel, 0, Qt::AlignTop);
    return w;
}

// Also sets total_, button_ and saving_, which refresh uses unchecked; the constructor therefore
// calls this before the first rebuild.
QWidget* CartProductView::orderDetail() {
    auto* panel = new QFrame(lines_);
    panel->setObjectName(QStringLiteral("orderDetail"));
    panel->setFixedWidth(300);
    panel->setStyleSheet(QStringLiteral("#orderDetail { background: white; border: 1px solid %1; border-radius: 10px; }")
                             .arg(KitColor::argb(KitColor::lightGrey).name()));
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);
    col->addWidget(label(QStringLiteral("Order Detail"), headingB3, "orderDetailTitle", panel));
    col->addWidget(rule(panel));
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(label(QStringLiteral("Total Amount"), regular4, "cartTotalLabel", panel));
    totalRow->addStretch(1);
    total_ = label(QString(), headingB4, "cartTotalAmount", panel);
    totalRow->addWidget(total_);
    col->addLayout(totalRow);
    const QString text = controller_ ? orderButtonText(*controller_) : QString();
    // The press is connected here once, and the button starts with the inactive look. refresh
    // later changes the look alone, which is why orderDetailPressed checks for itself whether a
    // press counts.
    button_ = new ElevatedVeltaroButton(ShopParts::button(text, [this] { orderDetailPressed(); }, std::nullopt, {}, false),
                                        panel);
    button_->setObjectName(QStringLiteral("orderDetailButton"));
    col->addWidget(button_);
    saving_ = new LoadingVeltaro({}, panel);
    saving_->setObjectName(QStringLiteral("orderDetailSaving"));
    saving_->hide();
    col->addWidget(saving_, 0, Qt::AlignHCenter);
    return panel;
}

QList<CartGroupCard*> CartProductView::cards() const { return cards_; }

CartGroupCard* CartProductView::getCartGroup(ProductGroup::Id cartType, const QList<CartLinePtr>& data) {
    return new CartGroupCard(controller_, cartType, data, cardsHost_);
}

void CartProductView::orderDetailPressed() {
    // Inert without a ticked line, and while a hand-off is being saved.
    if (!controller_ || controller_->selectedCart.isEmpty() || controller_->isSavingProductOverview()) return;
    // A lead or a bid gets the selection saved, with this page's route id handed along; an
    // ordinary cart goes on to the summary without that save.
    if (controller_->inCRM() || controller_->inBid())
        controller_->goingToSaveProductOverview(routeId_);
    else
        controller_->goingToProductSummary();
}

// The delay also means that cards are not deleted straight from a row's own signal, such as the
// click on its delete icon, while that signal is still being handled.
void CartProductView::scheduleRebuild() {
    if (rebuildPending_) return;
    rebuildPending_ = true;
    // A load changes the line list and seven group lists in a row; the page follows once.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void CartProductView::scheduleRefresh() {
    if (refreshPending_) return;
    // Set until refresh runs, so ticking a whole group, which changes several watched values,
    // queues a single pass.
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void CartProductView::rebuild() {
    // Cleared first, so a change made from here on queues a new pass instead of being lost.
    rebuildPending_ = false;
    if (!controller_) return;
    const bool loading = controller_->isLoadingCart();
    // An empty list counts as an empty cart only once loading is over; during a load the
    // placeholder columns are shown instead.
    if (!loading && controller_->cartList.isEmpty()) {
        pages_->setCurrentWidget(empty_);
    } else {
        pages_->setCurrentWidget(cart_);
        columns_->setCurrentWidget(loading ? loading_ : lines_);
    }
    // The cards go during a load as well, so a row may be deleted while its quantity is being
    // saved; CartItem::send checks for that after each wait. refresh is not needed here, as no
    // card is left to update.
    if (loading || controller_->cartList.isEmpty()) {
        qDeleteAll(cards_);
        cards_.clear();
        return;
    }
    rebuildCards();
    refresh();
}

void CartProductView::rebuildCards() {
    // Describes the cards the controller's data calls for, in display order and without groups
    // that have no lines, so it can be compared with what is on screen before anything is deleted.
    QList<QPair<ProductGroup::Id, QStringList>> wanted;
    for (ProductGroup::Id g : ProductGroup::kDisplayOrder) {
        const auto& lines = controller_->cartGroups[g].lines();
        if (lines.isEmpty()) continue;
        QStringList ids;
        for (const auto& line : lines) ids << line->id.value_or(QString());
        wanted.append({g, ids});
    }
    // The sizes are compared first, and the loop stops at the first difference, so cards_[i] is
    // not read past its end. Order counts too: ids A, B against B, A is a difference.
    bool same = wanted.size() == cards_.size();
    for (qsizetype i = 0; same && i < wanted.size(); ++i)
        same = cards_[i]->group() == wanted[i].first && cards_[i]->lineIds() == wanted[i].second;
    if (same) {
        // The same lines reloaded: the rows stay, so a quantity being typed keeps its field.
        for (auto* card : cards_) card->setLines(controller_->cartGroups[card->group()].lines());
        return;
    }
    // One difference replaces all cards, not just the group concerned: removing line B from A, B
    // makes new rows for the other groups too, and what was being typed in them is gone.
    qDeleteAll(cards_);
    cards_.clear();
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        auto* card = getCartGroup(wanted[i].first, controller_->cartGroups[wanted[i].first].lines());
        // Index 0 is the select-all box, so two cards go to 1 and 2 and push the stretch to 3.
        cardsColumn_->insertWidget(int(1 + i), card);
        cards_.append(card);
    }
}

// Safe to repeat, as it only copies controller state to the widgets. It works on the cards that
// exist now; new lines come in through rebuild, which ends with this call.
void CartProductView::refresh() {
    refreshPending_ = false;
    if (!controller_) return;
    selectAll_->setTicked(controller_->isSelectedAll());
    for (auto* card : cards_) card->refresh();
    total_->setText(ShopPrice::idrWhole(controller_->amountSelected()));
    // The same two conditions that orderDetailPressed tests, so the button looks active exactly
    // when a press has an effect.
    const bool active = !controller_->selectedCart.isEmpty() && !controller_->isSavingProductOverview();
    // The description is built only to get its look, hence the empty callback; the text is worked
    // out again because it depends on the controller's mode.
    button_->setLook(
        ElevatedVeltaroButton::lookFor(ShopParts::button(orderButtonText(*controller_), {}, std::nullopt, {}, active)));
    button_->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A hand-off being saved shows the spinner in place of the button.
    const bool saving = controller_->isSavingProductOverview();
    button_->setVisible(!saving);
    saving_->setVisible(saving);
}
