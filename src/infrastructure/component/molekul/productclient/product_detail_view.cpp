/*
 * Builds the product page from the controller's observable state. A change of the loading flag,
 * the product or the category colour replaces the scrolled content and the bottom bar, while a
 * change of the counter or the subtotal only updates the bar already there. The quantity text is
 * held by the controller's counterController: typing writes to it, the plus and minus buttons call
 * the controller, and the listeners bring the result back into the widgets.
 */
#include "infrastructure/component/molekul/productclient/product_detail_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/productclient/shop_header_box.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"
#include "presentation/productclient/widgets/shop_parts.h"
#include "presentation/productclient/widgets/shop_price.h"
#include "presentation/productclient/widgets/shop_shimmer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using ShopParts::label;
using ShopParts::picture;
}  // namespace

// The fixed label width lines up the values of rows stacked below each other; the value takes the
// remaining width and wraps, so a long one makes the row taller instead of wider.
QWidget* tileItem(const QString& labelText, const QString& value, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("tileItem"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 2, 0, 2);
    auto* l = label(labelText, regular5, "tileLabel", w);
    l->setFixedWidth(100);
    row->addWidget(l);
    auto* v = label(value, headingSemi5, "tileValue", w);
    v->setWordWrap(true);
    row->addWidget(v, 1);
    return w;
}

ProductDetailView::ProductDetailView(ProductClientController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ProductDetailView"));
    QPointer<ProductClientController> c(controller);
    // Read once during construction and captured by value, so both actions pop this route id
    // whichever route is current when they are pressed.
    const int route = qb::Navigator::instance().currentRouteId();
    // Closed first, so the cart lies directly on the shop's main page.
    actions_ = new ShopAppBarActions(controller, {.withBadge = true, .onCart = [c, route] {
                                                      qb::Navigator::instance().popRoute(route);
                                                      if (c) c->goingToCart();
                                                  },
                                                  .onQuotation = [c, route] {
                                                      qb::Navigator::instance().popRoute(route);
                                                      if (c) c->goingToQuotation();
                                                  }});
    column_ = GlobalPage::frame(this, {.title = QStringLiteral("Products"), .action = actions_});
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("productDetailScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    column_->addWidget(scroll_, 1);
    if (controller) {
        // These three change what the page consists of, so they share a full rebuild. The counter
        // and the subtotal below go through showCounter instead, which keeps the line edit alive
        // while the user is typing in it.
        auto again = [this] { rebuild(); };
        controller->isLoadingDetail.listen(this, again);
        controller->productDetail.listen(this, again);
        controller->categoryColor.listen(this, again);
        controller->counter.listen(this, [this] { showCounter(); });
        controller->subtotal.listen(this, [this] { showCounter(); });
        connect(&controller->counterController, &TextEditingController::textChanged, this, [this](const QString& t) {
            // Text typed in the field comes back here through counterController. Setting the same
            // text again would move the cursor to the end, so equal text is skipped. The field is
            // null while no bar exists, for example during loading.
            if (field_ && field_->text() != t) field_->setText(t);
        });
    }
    rebuild();
}

// Swaps the whole page for the current state. It runs once from the constructor and again from the
// listeners; without a controller it leaves the scroll area empty.
void ProductDetailView::rebuild() {
    if (!controller_) return;
    // takeWidget hands the old content over to the caller, so it must be deleted here. On the
    // first call it returns null, which delete accepts.
    delete scroll_->takeWidget();
    // Deleting the bar also deletes its children, which clears the guarded pointers minus_, field_
    // and subtotal_. bar_ is a plain pointer and has to be reset by hand: the loading branch
    // returns without a new bar, and the next rebuild would otherwise delete the old one twice.
    delete bar_;
    bar_ = nullptr;
    if (controller_->isLoadingDetail()) {
        scroll_->setWidget(loading());
        return;
    }
    scroll_->setWidget(content());
    bar_ = bottomBar();
    column_->addWidget(bar_);
    // A new bar has no minus icon and an empty subtotal until this call fills them in.
    showCounter();
}

// The placeholders follow the outline of content(): a header strip, a 320 wide picture column and
// a column of text lines. The widget has no parent here because the scroll area takes ownership in
// setWidget.
QWidget* ProductDetailView::loading() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("detailLoading"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(16, 16, 16, 16);
    col->addWidget(ShopShimmer::box(44, w));
    auto* row = new QHBoxLayout;
    auto* pic = ShopShimmer::box(330, w);
    pic->setFixedWidth(320);
    row->addWidget(pic, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->addWidget(ShopShimmer::box(40, w));
    for (int i = 0; i < 6; ++i) lines->addWidget(ShopShimmer::box(30, w));
    lines->addStretch(1);
    row->addLayout(lines, 1);
    col->addLayout(row);
    col->addStretch(1);
    return w;
}

// Reads the product as it is now and keeps no link to it, so a later change shows only through
// rebuild. Like loading(), it returns a widget without a parent for the scroll area to own.
QWidget* ProductDetailView::content() {
    const auto& d = controller_->productDetail();
    const auto& sub = d.subCategory;
    const QString subName = sub ? sub->name.value_or(QString()) : QString();
    // Both the subcategory and its category may be absent, so each is checked before the name is
    // read; a missing one gives an empty string.
    const QString mainName = sub && sub->category ? sub->category->name.value_or(QString()) : QString();
    const QString name = d.name.value_or(QString());

    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("detailContent"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(16);
    // With main category "A" and subcategory "B" the leading part reads "A / B / ", and the
    // product name is passed separately.
    col->addWidget(new ShopHeaderBox(controller_->categoryColor(),
                                     mainName + QStringLiteral(" / ") + subName + QStringLiteral(" / "), name, w));
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    auto* pic = picture(d.picture, 320, 320, w);
    pic->setObjectName(QStringLiteral("detailPicture"));
    row->addWidget(pic, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    auto* title = label(name, headingB2, "detailName", w);
    title->setWordWrap(true);
    right->addWidget(title);
    right->addWidget(label(ShopPrice::idr(d.priceAmount.value_or(QString()).toDouble()), headingB1, "detailPrice", w));
    right->addSpacing(8);
    right->addWidget(label(QStringLiteral("Product Description"), headingB4, "detailCaption", w));
    // The dash stands in only for a value that is absent; a present but empty string is shown
    // empty.
    right->addWidget(tileItem(QStringLiteral("Weight"), d.weight.value_or(QStringLiteral("-")), w));
    right->addWidget(tileItem(QStringLiteral("Dimension"), d.dimension.value_or(QStringLiteral("-")), w));
    right->addWidget(tileItem(QStringLiteral("Category"), subName, w));
    right->addWidget(tileItem(QStringLiteral("Etalase"), mainName, w));
    auto* desc = label(d.desc.value_or(QStringLiteral("-")), regular5, "detailDesc", w);
    desc->setWordWrap(true);
    right->addWidget(desc);
    if (d.datasheet) {
        auto* link = new QPushButton(QStringLiteral("View Datasheet"), w);
        link->setObjectName(QStringLiteral("viewDatasheet"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        headingSemi5.applyTo(link);
        link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; }")
                                .arg(KitColor::argb(KitColor::brandRed).name()));
        // Copied out of the product, so the click handler does not depend on what the controller
        // holds by then.
        const QString url = *d.datasheet;
        connect(link, &QPushButton::clicked, link, [url] { LaunchUrl::instance().launchURL(url); });
        right->addWidget(link, 0, Qt::AlignLeft);
    }
    right->addStretch(1);
    row->addLayout(right, 1);
    col->addLayout(row);
    col->addStretch(1);
    return w;
}

// Creates the bar and points minus_, field_ and subtotal_ at its new children. The caller adds it
// to the page column and then calls showCounter to complete it.
QWidget* ProductDetailView::bottomBar() {
    const auto& d = controller_->productDetail();
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("detailBottomBar"));
    bar->setStyleSheet(QStringLiteral("#detailBottomBar { background: white; border-top: 1px solid %1; }")
                           .arg(KitColor::argb(KitColor::lightGrey).name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    row->addWidget(picture(d.picture, 48, 48, bar));
    auto* name = label(d.name.value_or(QString()), headingSemi5, "bottomBarName", bar);
    // The ignored width hint keeps a long name from widening the bar; the name gets what the other
    // items leave over.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setWordWrap(true);  // a long name takes a second line rather than being clipped
    row->addWidget(name, 1);

    // The handlers below capture this guarded pointer, so a press after the controller is gone
    // does nothing. The connections use the bar as context and end when it is deleted.
    QPointer<ProductClientController> c(controller_);
    minus_ = new QToolButton(bar);
    minus_->setObjectName(QStringLiteral("counterMinus"));
    minus_->setAutoRaise(true);
    connect(minus_, &QToolButton::clicked, bar, [c] {
        if (c) c->decrementCounter();
    });
    row->addWidget(minus_);
    field_ = new QLineEdit(controller_->counterController.text(), bar);
    field_->setObjectName(QStringLiteral("counterField"));
    field_->setFixedWidth(56);
    field_->setAlignment(Qt::AlignCenter);
    // The pattern admits digits and also the empty text, so the field can be cleared before a new
    // number is typed; a minus sign or a decimal point cannot be entered.
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field_));
    // textEdited fires for the user's edits but not for setText, so text written from the
    // controller is not sent back to it.
    connect(field_, &QLineEdit::textEdited, bar, [c](const QString& t) {
        if (c) c->counterController.setText(t);
    });
    row->addWidget(field_);
    auto* plus = new QToolButton(bar);
    plus->setObjectName(QStringLiteral("counterPlus"));
    plus->setAutoRaise(true);
    // Set once, since this icon keeps its colour; the minus icon depends on the counter and is
    // left to showCounter.
    plus->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_add.svg"), 18, KitColor::argb(KitColor::black))));
    connect(plus, &QToolButton::clicked, bar, [c] {
        if (c) c->incrementCounter();
    });
    row->addWidget(plus);
    row->addSpacing(16);

    auto* sum = new QVBoxLayout;
    sum->setSpacing(0);
    sum->addWidget(label(QStringLiteral("Subtotal:"), regular6, nullptr, bar));
    subtotal_ = label(QString(), headingB4, "subtotal", bar);
    sum->addWidget(subtotal_);
    row->addLayout(sum);
    row->addSpacing(16);

    auto* add = new ElevatedVeltaroButton(ShopParts::button(
                                              QStringLiteral("Add to cart"),
                                              [c] {
                                                  if (c) c->addToCartForMode();
                                              },
                                              150, QStringLiteral("assets/icons/ic_shopping_cart.svg")),
                                          bar);
    add->setObjectName(QStringLiteral("addToCart"));
    row->addWidget(add);
    return bar;
}

// Brings the existing bar in line with the controller. While the page is loading there is no bar,
// minus_ is null and the call returns at once. subtotal_ needs no check of its own because it
// belongs to the same bar as minus_.
void ProductDetailView::showCounter() {
    if (!controller_ || !minus_) return;
    // At 1 the minus icon turns grey and at 2 it is black. Only the colour changes: the button
    // stays enabled and a press still reaches the controller.
    const bool atOne = controller_->counter() == 1;
    minus_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_minus.svg"), 18,
                                      KitColor::argb(atOne ? KitColor::grey : KitColor::black))));
    // Skips equal text for the same reason as the textChanged listener: the cursor stays where the
    // user is typing.
    if (field_ && field_->text() != controller_->counterController.text())
        field_->setText(controller_->counterController.text());
    subtotal_->setText(ShopPrice::idr(controller_->subtotal()) + QStringLiteral(" "));
}
