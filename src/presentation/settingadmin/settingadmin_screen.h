#pragma once
// The page of "/settingadmin".
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class SettingadminScreen : public PlaceholderPage<SettingadminController> {
public:
    SettingadminScreen() : PlaceholderPage(QStringLiteral("settingadminScreen"), QStringLiteral("Setting Admin")) {}
};
