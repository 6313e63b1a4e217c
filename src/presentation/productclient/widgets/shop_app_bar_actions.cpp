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
    if (o.onCart) connect(cart_, &QToolButton::clicked, this, o.onCart);
    if (controller) {
        cart_->setCount(controller->cartCount());
        controller->cartCount.listen(this, [this, c = controller] { cart_->setCount(c->cartCount()); });
    }
    if (controller && controller->isFromProposal()) return;
    row->addSpacing(12);
    quotation_ = new QToolButton(this);
    quotation_->setObjectName(QStringLiteral("quotationIcon"));
    quotation_->setAutoRaise(true);
    quotation_->setCursor(Qt::PointingHandCursor);
    quotation_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_quotation.svg"), 20)));
    quotation_->setIconSize(QSize(20, 20));
    row->addWidget(quotation_);
    if (o.onQuotation) connect(quotation_, &QToolButton::clicked, this, o.onQuotation);
}
