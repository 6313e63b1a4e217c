/*
 * Options for a filled button are mapped by the static lookFor onto a KitButton look, which the
 * constructor hands to the base class together with onPressed.
 */
#pragma once
// The filled button.
#include "infrastructure/component/atom/button/kit_button.h"

class ElevatedVeltaroButton : public KitButton {
    Q_OBJECT
public:
    struct Options {
        QString text;
        TextStyle textStyle;
        std::optional<QRgb> textColor;
        QRgb backgroundColor = 0xFFFFFFFF;
        // Left empty, it makes KitButton disable the button.
        std::function<void()> onPressed;
        std::optional<qreal> shape;  // corner radius; absent: the toolkit's
        std::optional<qreal> width;  // absent: as wide as the parent allows
        qreal height = 36;
        QString icon;
        std::optional<qreal> iconWidth;
        // Ignored while iconOwnColors is set, so the SVG keeps its own colours.
        std::optional<QRgb> iconColor;
        bool iconOwnColors = false;
        bool iconOnly = false;
        Qt::Alignment rowAlignment = Qt::AlignHCenter;
        Qt::Alignment textAlignment = Qt::AlignCenter;
    };
    explicit ElevatedVeltaroButton(Options o, QWidget* parent = nullptr);
    static Look lookFor(const Options& o);
};
