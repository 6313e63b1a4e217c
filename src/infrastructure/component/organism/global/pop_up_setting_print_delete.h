#pragma once
// A "Settings" row menu of a table.
#include "infrastructure/component/organism/global/settings_row_menu.h"

#include <functional>

class PopUpSettingPrintDelete : public SettingsRowMenu {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onPrint;
        std::function<void()> onDelete;
    };
    explicit PopUpSettingPrintDelete(Options o, QWidget* parent = nullptr);
};
