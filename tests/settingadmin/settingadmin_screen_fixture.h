/*
 * Shows the complete settings screen for a chosen role and reads back the state of its menu.
 * open() must come first, since it installs the replies, gets the controller and only then builds
 * the screen; the readers go through that screen and cannot work without it. They turn widget
 * state into plain lists and names, so a test can compare the menu with a row of expected values.
 */
#pragma once
// The settings screen of a role over an answering fake.
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/organism/settingadmin/organism_setting_admin.h"
#include "presentation/settingadmin/settingadmin_screen.h"
#include "settingadmin_fixture.h"
#include "shot_size.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>
#include <memory>

using qb::Json;
using namespace settingfixture;

namespace {

// The order has to match the menu's panel numbers, because the readers below use one index for
// both. The loops count five entries, so a new panel needs a name here and a larger bound there.
const char* const kSettingPanelNames[] = {"settingMenuCrm", "settingMenuProfil", "settingMenuContact",
                                          "settingMenuSystemData", "settingMenuFinance"};

// The screen of a role over an answering back end, shown.
struct SettingScreenRig {
    // Borrowed, so the rig has to be declared before this struct in a test class and outlive it.
    Rig& rig;
    // Null until open() runs. Tests reset it before they stop the rig.
    std::unique_ptr<SettingadminScreen> screen;
    SettingadminController* open(const QString& role, QSize size = {1366, 800}) {
        // Empty lists for any request, so the loads that opening starts are answered without rows.
        rig.backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(listReply(Json::array(), 0)); });
        SettingadminController* c = rig.controller(role);
        screen = std::make_unique<SettingadminScreen>();
        screen->resize(size);
        screen->show();
        return c;
    }
    CardMenuSettingAdmin* menu() const { return screen->findChild<CardMenuSettingAdmin*>(); }
    QStringList visiblePanels() const {
        QStringList out;
        // isHidden() asks whether the panel itself was hidden, so the answer does not depend on
        // the window being on screen yet.
        for (int i = 0; i < 5; ++i)
            if (!menu()->panel(i)->isHidden()) out << QString::fromLatin1(kSettingPanelNames[i]);
        return out;
    }
    // Has one entry per panel that is not hidden, in the same order as visiblePanels(), so a role
    // with a single panel gives a single flag.
    QList<bool> openVisible() const {
        QList<bool> out;
        for (int i = 0; i < 5; ++i)
            if (!menu()->panel(i)->isHidden()) out << menu()->isOpen(i);
        return out;
    }
    // The selected entry is recognised by its background colour, as the user sees it. Entries that
    // are not visible within the menu are passed over, and the name is empty if none is marked.
    QString marked() const {
        for (auto* item : menu()->findChildren<MenuItem*>())
            if (item->isVisibleTo(menu()) && item->look().background == KitColor::argb(0xFF3F3F3F)) return item->objectName();
        return {};
    }
};

}  // namespace
