/*
 * Positions its cards by hand instead of through a Qt layout. Adding a card makes the grid its
 * parent, grows the fixed height to fit the rows and places the cards again; a resize only places
 * them again, since the width does not affect the number of rows.
 */
#include "infrastructure/component/molekul/productclient/product_grid.h"

#include "infrastructure/component/extentions/sliver_grid_delegate_with_fixed_cross_axis_count_and_fixed_height.h"
#include "infrastructure/component/molekul/productclient/product_card_item.h"

ProductGrid::ProductGrid(int cardHeight, QWidget* parent) : QWidget(parent), cardHeight_(cardHeight) {
    setObjectName(QStringLiteral("productGrid"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An empty grid already takes the height of one row.
    setFixedHeight(cardHeight_);
}

void ProductGrid::addCard(QWidget* card) {
    card->setParent(this);
    card->setFixedHeight(cardHeight_);
    cards_.append(card);
    // Division rounded up: 7 cards give (7 + 5) / 6 = 2 rows, so the height is two cards plus one
    // spacing.
    const int rows = int((cards_.size() + kColumns - 1) / kColumns);
    setFixedHeight(rows * cardHeight_ + (rows - 1) * kSpacing);
    place();
    card->show();
    // A name too long for any card reads in its neighbours' size: the new one's included.
    for (QWidget* c : cards_)
        if (auto* product = qobject_cast<ProductCardItem*>(c)) product->fitName();
}

void ProductGrid::resizeEvent(QResizeEvent*) { place(); }

void ProductGrid::place() {
    SliverGridDelegateWithFixedCrossAxisCountAndFixedHeight rule;
    rule.crossAxisCount = kColumns;
    rule.mainAxisSpacing = kSpacing;
    rule.crossAxisSpacing = kSpacing;
    rule.height = cardHeight_;
    const auto layout = rule.getLayout(width());
    for (int i = 0; i < cards_.size(); ++i) {
        const QRectF r = layout.itemRect(i, width());
        cards_[i]->setGeometry(QRect(qRound(r.x()), qRound(r.y()), qRound(r.width()), cardHeight_));
    }
}
