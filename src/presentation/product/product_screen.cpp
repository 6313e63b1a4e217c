#include "presentation/product/product_screen.h"

#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/productclient/organism_product_client.h"
#include "platform/registry.h"
#include "presentation/product/controllers/product_controller.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"

#include <QPointer>
#include <QVBoxLayout>

ProductScreen::ProductScreen(QWidget* parent)
    : QWidget(parent),
      product_(qb::Registry::instance().find<ProductController>()),
      client_(qb::Registry::instance().put(new ProductClientController)) {
    setObjectName(QStringLiteral("productScreen"));
    QPointer<ProductClientController> c = client_;
    actions_ = new ShopAppBarActions(client_, {.withBadge = true, .onCart = [c] {
                                                   if (c) c->goingToCart();
                                               }});
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Product"), .action = actions_});
    column->addWidget(new OrganismProductClient(client_, this), 1);
}
