/*
 * Builds the home page around the shared home controller: the frame gives the column, which takes
 * the padding item and then the watermark area holding the menu.
 */
#include "presentation/home/home_screen.h"

#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/logo_watermark.h"
#include "infrastructure/component/organism/home/organism_home.h"
#include "platform/registry.h"
#include "infrastructure/component/molekul/home/list_home_menu.h"
#include "presentation/home/controllers/home_controller.h"

#include <QVBoxLayout>

HomeScreen::HomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HomeScreen"));
    controller_ = qb::Registry::instance().find<HomeController>();
    // The fallback registers a controller when none is found, so it must run before the menu
    // receives the pointer.
    if (!controller_) controller_ = HomeController::shared();
    auto* column = GlobalPage::frame(this);
    paddingItem.addTo(column);

    auto* area = new LogoWatermark;
    area->setObjectName(QStringLiteral("homeMenuArea"));
    auto* inner = new QVBoxLayout(area);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(new OrganismHome(controller_));
    // Added after the padding item, so the area sits below it and takes the spare height.
    column->addWidget(area, 1);
}
