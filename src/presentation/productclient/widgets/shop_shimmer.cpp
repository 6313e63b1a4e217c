/*
 * Builds named loading placeholders from shimmer rows. The single pieces differ in height and
 * object name, and block() combines a header bar with one row of cards in the same grid class as
 * the products.
 */
#include "presentation/productclient/widgets/shop_shimmer.h"

#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/molekul/productclient/product_grid.h"

#include <QVBoxLayout>

namespace {
// The placeholder keeps 10 below its bar; the bar is the box.
QWidget* named(QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}
}  // namespace

QWidget* ShopShimmer::button(QWidget* parent) { return named(new ShimmerRowPlaceholder(40, parent), "shimmerButton"); }

QWidget* ShopShimmer::box(int height, QWidget* parent) {
    // The 10 taken off is the gap under the bar: a height of 50 asks for a bar of 40, and anything
    // below 10 gives 0 instead of a negative height.
    return named(new ShimmerRowPlaceholder(qMax(0, height - 10), parent), "shimmerBox");
}

QWidget* ShopShimmer::card(int height, QWidget* parent) {
    return named(new ShimmerRowPlaceholder(qMax(0, height - 10), parent), "shimmerCard");
}

QWidget* ShopShimmer::block(int cardHeight, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("shimmerBlock"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(new ShimmerRowPlaceholder(30, w));
    auto* grid = new ProductGrid(cardHeight, w);
    // card() takes 10 off again, so a cardHeight of 200 goes in as 210 and comes out as a bar of
    // 200.
    for (int i = 0; i < ProductGrid::kColumns; ++i) grid->addCard(card(cardHeight + 10));
    col->addWidget(grid);
    return w;
}
