/*
 * Joins the settings menu and the content card in one OrganismBase with both fit options switched
 * on. The two cards share the controller, which is the only link between them here, as this class
 * passes nothing from one to the other.
 */
#include "infrastructure/component/organism/settingadmin/organism_setting_admin.h"

#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/organism/global/organism_base.h"

#include <QHBoxLayout>

OrganismSettingAdmin::OrganismSettingAdmin(SettingadminController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismSettingAdmin"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuSettingAdmin(controller);
    content_ = new CardContentSettingAdmin(controller);
    row->addWidget(new OrganismBase({.menu = menu_, .content = content_, .fitMenu = true, .fitContent = true}));
}
