#pragma once
// A row of the menu pane of a feature page.
#include "infrastructure/component/atom/button/kit_button.h"

class MenuItem : public KitButton {
    Q_OBJECT
public:
    struct Options {
        QString icon;
        QString label;
        std::function<void()> onTap;
        QRgb color = 0x00000000;  // callers give dark grey for the selected entry
    };
    explicit MenuItem(Options o, QWidget* parent = nullptr);
};
