/*
 * Lays out the cart icon and the quotation icon for a shop page's app bar. The badge takes the
 * controller's current cart count at once and then follows it through a listener. Without a
 * controller the badge keeps its starting "0" and the quotation icon is still added.
 */
#include "presentation/productclient/widgets/shop_app_bar_actions.h"

#include "infrastructure/component/ion/assets.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/cart_icon_badge.h"

#include <QHBoxLayout>
#include <QToolButton>

ShopAppBarActions::ShopAppBarActions(ProductClientController* controller, Options o, QWidget* parent)
    : QWidget(parent), cart_(new CartIconBadge(o.withBadge, this)) {
    setObjectName(QStringLiteral("shopAppBarActions"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(cart_);
    // An empty std::function throws when called, so the click is connected only if a callback was
    // given.
    if (o.onCart) connect(cart_, &QToolButton::clicked, this, o.onCart);
    if (controller) {
        cart_->setCount(controller->cartCount());
        controller->cartCount.listen(this, [this, c = controller] { cart_->setCount(c->cartCount()); });
    }
    // In proposal mode the row ends with the cart and quotation_ stays null, so users of
    // quotation() must check it.
    if (controller && controller->isFromProposal()) return;
    row->addSpacing(12);
    quotation_ = quotationButton(o.onQuotation, this);
    row->addWidget(quotation_);
}

QToolButton* ShopAppBarActions::quotationButton(const std::function<void()>& onPressed, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("quotationIcon"));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_quotation.svg"), 20)));
    b->setIconSize(QSize(20, 20));
    // The button is also the context of the connection, so the callback is dropped together with
    // the button.
    if (onPressed) QObject::connect(b, &QToolButton::clicked, b, onPressed);
    return b;
}
