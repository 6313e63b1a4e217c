#include "infrastructure/component/molekul/contact/contact_content_view.h"

#include "infrastructure/component/ion/color.h"
#include "platform/tab_state.h"
#include "presentation/contact/controllers/contact_controller.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

ContactContentView::ContactContentView(ContactController* c, QWidget* parent) : QWidget(parent), controller_(c) {
    setObjectName(QStringLiteral("ContactContentView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("contactTabs"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    tabs_->setCursor(Qt::PointingHandCursor);
    tabs_->addTab(QStringLiteral("Contact Link"));
    tabs_->addTab(QStringLiteral("Address"));
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab{color:%1;background:transparent;padding:14px 0;"
                                        "border:none;border-bottom:2px solid transparent;font-weight:600}"
                                        "QTabBar::tab:selected{color:%2;border-bottom:2px solid %2}")
                             .arg(KitColor::argb(KitColor::darkText).name(), KitColor::argb(KitColor::brandRed).name()));
    column->addWidget(tabs_);
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("contactTabsLine"));
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    line->setPalette(pal);
    column->addWidget(line);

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

    qb::TabState* state = c ? c->controller() : nullptr;
    if (!state) return;
    tabs_->setCurrentIndex(state->index());
    bodies_->setCurrentIndex(state->index());
    connect(tabs_, &QTabBar::currentChanged, state, [state](int i) { state->animateTo(i); });
    connect(state, &qb::TabState::indexChanged, this, [this](int i) {
        tabs_->setCurrentIndex(i);
        bodies_->setCurrentIndex(i);
    });
}
