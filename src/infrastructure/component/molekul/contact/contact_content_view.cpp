/*
 * Puts the link list and the address list in a stack under a tab bar and loads the one in view.
 * The controller's TabState holds the selected index: the bar and the stack follow it, and a
 * change of index calls shown() on the matching body. Without a controller or a state nothing is
 * loaded.
 */
#include "infrastructure/component/molekul/contact/contact_content_view.h"

#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "infrastructure/component/molekul/contact/contact_content_address.h"
#include "infrastructure/component/molekul/contact/contact_content_contact_link.h"
#include "platform/tab_state.h"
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

    bodies_ = new QStackedWidget;
    bodies_->setObjectName(QStringLiteral("contactTabBodies"));
    links_ = new ContactContentContactLink(c);
    addresses_ = new ContactContentAddress(c);
    bodies_->addWidget(links_);
    bodies_->addWidget(addresses_);
    column->addWidget(bodies_, 1);

    qb::TabState* state = c ? c->controller() : nullptr;
    tabs->follow(state, bodies_);
    if (!state) return;
    // A tab's list is emptied and loaded again whenever the tab comes into view, the first time
    // with the page.
    connect(state, &qb::TabState::indexChanged, this, [this](int i) { body(i)->shown(); });
    // indexChanged reports only later changes, so the tab already selected is loaded by hand.
    body(state->index())->shown();
}

ContactTabList* ContactContentView::body(int index) const {
    // Every index other than 1 gives the links, so the result is not null. The cast gives both
    // branches one pointer type, since the two lists are unrelated siblings.
    return index == 1 ? static_cast<ContactTabList*>(addresses_) : links_;
}
