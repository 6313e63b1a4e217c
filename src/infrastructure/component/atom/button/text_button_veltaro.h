/*
 * Describes a text button by options that lookFor, callable without a widget, maps onto a
 * KitButton look.
 */
#pragma once
// The text button, sized by its content.
#include "infrastructure/component/atom/button/kit_button.h"

class TextButtonVeltaro : public KitButton {
    Q_OBJECT
public:
    struct Options {
        QString text;
        std::optional<TextStyle> textStyle;
        std::function<void()> onPressed;
        QRgb pressedColor = 0xFFECECEC;
        QString icon;
        std::optional<qreal> iconWidth;
        // Takes effect only while iconOwnColors is false.
        std::optional<QRgb> iconColor;
        bool iconOwnColors = false;
    };
    explicit TextButtonVeltaro(Options o, QWidget* parent = nullptr);
    static Look lookFor(const Options& o);
};
