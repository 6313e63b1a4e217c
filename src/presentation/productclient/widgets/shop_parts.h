#pragma once
// Small pieces the shop pages share: a plain-text label, a product picture and the red button.
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"

#include <functional>
#include <optional>

class NetworkPicture;
class QLabel;
class QWidget;

namespace ShopParts {
// A plain-text label in `style`, named `name` when given.
QLabel* label(const QString& text, const TextStyle& style, const char* name, QWidget* parent);
// A product picture `w` by `h` in the shop's cache group; "No Image" without an address.
NetworkPicture* picture(const std::optional<QString>& url, int w, int h, QWidget* parent);
// The shop's filled button (white text, 40 high), red unless `active` is false (grey).
ElevatedVeltaroButton::Options button(const QString& text, std::function<void()> onPressed, std::optional<qreal> width,
                                      const QString& icon = {}, bool active = true);
}  // namespace ShopParts
