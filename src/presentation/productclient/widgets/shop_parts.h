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
// A thin light-grey line.
QWidget* rule(QWidget* parent);
// The framed page header ("My Cart", "Product Summary").
QWidget* headerBox(const char* name, const QString& title, const char* titleName, QWidget* parent);
struct EmptyState {
    const char* name;  // of the whole, then "<name>Title", "<name>Text"; the button gets `buttonName`
    QString picture;
    QString title;
    QString text;
    QString button;
    const char* buttonName;
    std::function<void()> onPressed;
};
// A centred picture, title and text over the red button with the plus icon.
QWidget* emptyState(const EmptyState& e, QWidget* parent);
}  // namespace ShopParts
