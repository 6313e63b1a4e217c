/*
 * Builds the page around the controller found in the registry and gives that controller a factory
 * for its detail page, so it can open one without knowing the widget class. Menu and list go into
 * one base widget, whose two panes the veil is then given together with the controller's opening
 * flag. Without a controller the page is still built, but its menu entry does nothing.
 */
#include "presentation/systemdata/systemdata_screen.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/molekul/systemdata/list_system_data_view.h"
#include "infrastructure/component/molekul/systemdata/system_data_menu_detail_view.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "platform/registry.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"

#include <QVBoxLayout>

SystemdataScreen::SystemdataScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("systemdataScreen"));
    controller_ = qb::Registry::instance().find<SystemdataController>();
    // The factory captures nothing and builds the view from the controller passed in, so it holds
    // no pointer to this screen.
    if (controller_)
        controller_->setDetailPage([](SystemdataController* c) -> QWidget* { return new SystemDataMenuDetailView(c); });
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("System Data")});
    auto* menu = new QWidget;
    auto* menuColumn = new QVBoxLayout(menu);
    menuColumn->setContentsMargins(0, 0, 0, 0);
    // The tap handler copies this guarded pointer instead of capturing `this`; it turns null once
    // the controller is destroyed, and a tap then does nothing.
    QPointer<SystemdataController> c = controller_;
    // The one entry, always the selected one.
    auto* entry = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                .label = QStringLiteral("System Data"),
                                .onTap =
                                    [c] {
                                        if (c) c->selectSystemDataMenu();
                                    },
                                .color = 0xFF3F3F3F});
    entry->setObjectName(QStringLiteral("systemDataMenu"));
    menuColumn->addWidget(entry);
    menuColumn->addStretch();
    list_ = new ListSystemDataView(controller_);
    auto* base = new OrganismBase({.menu = menu, .content = list_});
    column->addWidget(base, 1);
    // A customer reference's wait for its projects, from the tap to its page.
    veil_ = new WaitingVeil(base, {base->menuPane(), base->contentPane()},
                            controller_ ? &controller_->isOpeningReference : nullptr);
}

LoadingWaitingDetail* SystemdataScreen::veil() const {
    return veil_->veil();
}
