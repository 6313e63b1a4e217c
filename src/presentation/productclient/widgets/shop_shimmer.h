#pragma once
// Loading placeholders of the shop pages: shimmering boxes in place of a button, a card or a
// block of cards.
class QWidget;

namespace ShopShimmer {
QWidget* button(QWidget* parent = nullptr);
// A box `height` high (the width follows the layout).
QWidget* box(int height, QWidget* parent = nullptr);
QWidget* card(int height, QWidget* parent = nullptr);
// A header bar over a grid of 6 cards `cardHeight` high.
QWidget* block(int cardHeight, QWidget* parent = nullptr);
}  // namespace ShopShimmer
