#include "infrastructure/component/molekul/contact/contact_content_view.h"

#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "presentation/contact/controllers/contact_controller.h"

#include <QStackedWidget>
#include <QVBoxLayout>

ContactContentView::ContactContentView(ContactController* c, QWidget* parent) : QWidget(parent), controller_(c) {
    setObjectName(QStringLiteral("ContactContentView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* tabs = new KitTabBar({QStringLiteral("Contact Link"), QStringLiteral("Address")});
    tabs->setObjectName(QStringLiteral("contactTabs"));
    tabs->addTo(column, QStringLiteral("contactTabsLine"));
    tabs_ = tabs;

    // The tab bodies come with the address and link pages; until then each is an empty area.
    bodies_ = new QStackedWidget;
    bodies_->setObjectName(QStringLiteral("contactTabBodies"));
    auto* links = new QWidget;
    links->setObjectName(QStringLiteral("ContactContentContactLink"));
    auto* addresses = new QWidget;
    addresses->setObjectName(QStringLiteral("ContactContentAddress"));
    bodies_->addWidget(links);
    bodies_->addWidget(addresses);
    column->addWidget(bodies_, 1);

    tabs->follow(c ? c->controller() : nullptr, bodies_);
}
