/*
 * Narrows the general row menu to two actions, which the caller passes together as one Options
 * value.
 */
#pragma once
// A "Settings" row menu of a table.
#include "infrastructure/component/organism/global/settings_row_menu.h"

#include <functional>

class PopupSettingsGlobal : public SettingsRowMenu {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onEdit;
        std::function<void()> onDelete;
    };
    explicit PopupSettingsGlobal(Options o, QWidget* parent = nullptr);
};
