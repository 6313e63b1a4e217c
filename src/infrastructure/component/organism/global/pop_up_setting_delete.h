#pragma once
// A "Settings" row menu of a table.
#include "infrastructure/component/organism/global/settings_row_menu.h"

#include <functional>

class PopUpSettingDelete : public SettingsRowMenu {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onDelete;
    };
    explicit PopUpSettingDelete(Options o, QWidget* parent = nullptr);
};
