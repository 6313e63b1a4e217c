/*
 * Builds the app bar and a stacked body, and keeps both in step with one flag, isAdminMode of the
 * ProductController. The toggle only writes that flag; the listener set at the end of the
 * constructor then calls showMode, which sets the toggle, the user icons and the body from it. A
 * change of the flag made elsewhere therefore moves the page too. The catalogue lasts as long as
 * the page, while the administration body exists only in Admin Mode.
 */
#include "presentation/product/product_screen.h"

#include "infrastructure/component/extentions/animated_toggle.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "infrastructure/component/organism/productclient/organism_product_client.h"
#include "platform/registry.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

// The ProductController is looked up, not made: if none is registered, product_ is null, no toggle
// is built and the page stays on the catalogue.
ProductScreen::ProductScreen(QWidget* parent)
    : QWidget(parent),
      product_(qb::Registry::instance().find<ProductController>()),
      client_(qb::Registry::instance().put(new ProductClientController)) {
    setObjectName(QStringLiteral("productScreen"));
    // The callbacks hold a guarded pointer, so a click after the controller is gone does nothing.
    QPointer<ProductClientController> c = client_;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("productAppBarActions"));
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    actions_ = new ShopAppBarActions(client_, {.withBadge = true, .onCart = [c] {
                                                   if (c) c->goingToCart();
                                               },
                                               .onQuotation = [c] {
                                                   if (c) c->goingToQuotation();
                                               }});
    // The cart and quotation icons and the gap after them; Admin Mode hides all three.
    userActions_ = new QWidget;
    userActions_->setObjectName(QStringLiteral("productUserActions"));
    auto* user = new QHBoxLayout(userActions_);
    user->setContentsMargins(0, 0, 12, 0);
    user->addWidget(actions_);
    line->addWidget(userActions_);
    // The role was read from the sign-in store when the shop controller started.
    if (client_ && product_ && client_->roles() == QLatin1String("Administrator")) {
        QPointer<ProductController> p = product_;
        toggle_ = new AnimatedToggle({.values = {QStringLiteral("User Mode"), QStringLiteral("Admin Mode")},
                                      .onToggleCallback = [p](int value) {
                                          // Value 1 is the second entry, "Admin Mode"; 0 gives
                                          // "User Mode", the toggle's positive side.
                                          if (p) p->isAdminMode = value == 1;
                                      },
                                      .positive = !product_->isAdminMode()});
        toggle_->setObjectName(QStringLiteral("productModeToggle"));
        toggle_->setFixedHeight(50);
        line->addWidget(toggle_);
    }
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Product"), .action = bar});
    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("productBody"));
    catalogue_ = new OrganismProductClient(client_);
    body_->addWidget(catalogue_);
    column->addWidget(body_, 1);
    // Needs body_ and catalogue_, so it comes after both. It applies the mode as it stands now;
    // the listener follows later changes.
    showMode();
    if (product_) product_->isAdminMode.listen(this, [this] { showMode(); });
}

OrganismProduct* ProductScreen::admin() const {
    return admin_;
}

void ProductScreen::showMode() {
    // Without a toggle the flag is ignored, so a user of another role sees the catalogue even if
    // isAdminMode is true.
    const bool admin = toggle_ && product_ && product_->isAdminMode();
    if (toggle_) toggle_->setPositive(!admin);
    userActions_->setVisible(!admin);
    if (admin_) {
        body_->removeWidget(admin_);
        // Removing a widget from the stack does not delete it. The deletion waits for the event
        // loop, as the switch may have been set off from inside this body, and clearing admin_
        // makes admin() return null at once.
        admin_->deleteLater();
        admin_ = nullptr;
    }
    if (admin) {
        // Built anew at each switch, so the shown list reloads its page; the catalogue stays as it was.
        admin_ = new OrganismProduct(product_);
        body_->addWidget(admin_);
        body_->setCurrentWidget(admin_);
    } else {
        body_->setCurrentWidget(catalogue_);
    }
}
