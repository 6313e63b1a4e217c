/*
 * Builds the shop's catalogue page around the controller found in the registry. The app-bar
 * actions are created first because the page frame takes them as an option, and the catalogue is
 * then added to the column the frame returns.
 */
#include "presentation/productclient/productclient_screen.h"

#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/productclient/organism_product_client.h"
#include "platform/registry.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"

#include <QVBoxLayout>

ProductclientScreen::ProductclientScreen(QWidget* parent)
    : QWidget(parent), controller_(qb::Registry::instance().find<ProductClientController>()) {
    setObjectName(QStringLiteral("productclientScreen"));
    QPointer<ProductClientController> c = controller_;
    // The cart callback checks its own QPointer, so a click after the controller has gone does
    // nothing.
    actions_ = new ShopAppBarActions(controller_, {.withBadge = true, .onCart = [c] {
                                                       if (c) c->goingToCart();
                                                   }});
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Product"), .action = actions_});
    // The stretch of 1 lets the catalogue take the height left over in the column.
    column->addWidget(new OrganismProductClient(controller_, this), 1);
}
