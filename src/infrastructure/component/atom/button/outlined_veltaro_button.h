/*
 * Holds the options of an outlined button and the static lookFor that turns them into a KitButton
 * look without needing a widget.
 */
#pragma once
// The outlined button.
#include "infrastructure/component/atom/button/kit_button.h"

class OutlinedVeltaroButton : public KitButton {
    Q_OBJECT
public:
    struct Options {
        QString text;
        TextStyle textStyle;
        std::optional<QRgb> borderColor;
        // Left empty, it makes the button come up disabled.
        std::function<void()> onPressed;
        std::optional<qreal> shape;
        std::optional<qreal> width;
        qreal height = 36;
        QString icon;
        std::optional<qreal> iconWidth;
        QRgb iconColor = 0xFFE11F26;  // this button always tints its picture
    };
    explicit OutlinedVeltaroButton(Options o, QWidget* parent = nullptr);
    static Look lookFor(const Options& o);
};
