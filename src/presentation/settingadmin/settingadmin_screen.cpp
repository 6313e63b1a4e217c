/*
 * Looks up the shared SettingadminController once, in the constructor, so one registered later is
 * not picked up. It then frames the page and gives the rest of the column to the organism built on
 * that controller.
 */
#include "presentation/settingadmin/settingadmin_screen.h"

#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/settingadmin/organism_setting_admin.h"
#include "platform/registry.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include <QVBoxLayout>

SettingadminScreen::SettingadminScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingadminScreen"));
    controller_ = qb::Registry::instance().find<SettingadminController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Setting")});
    organism_ = new OrganismSettingAdmin(controller_);
    column->addWidget(organism_, 1);
}
