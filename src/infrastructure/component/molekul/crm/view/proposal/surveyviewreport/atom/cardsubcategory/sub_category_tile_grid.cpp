/*
 * Places its tiles by hand, without a QLayout: a new set of tiles, a resize and a show each run
 * the same calculation. One size for the whole set comes from the grid's width and the window's
 * width, and is cut down when the rows are too high.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_tile_grid.h"

#include <QResizeEvent>

SubCategoryTileGrid::SubCategoryTileGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cardTileGrid"));
}

qreal SubCategoryTileGrid::tileRatio(int windowWidth) {
    if (windowWidth > 1560) return 2;
    if (windowWidth > 1150) return 1.5;
    return 1;
}

// The earlier tiles are deleted at once, so the new list must not contain any of them.
void SubCategoryTileGrid::setTiles(const QList<QWidget*>& tiles) {
    qDeleteAll(tiles_);
    tiles_ = tiles;
    for (QWidget* t : tiles_) {
        t->setParent(this);
        t->show();
    }
    layoutTiles();
}

void SubCategoryTileGrid::layoutTiles() {
    const qreal ratio = tileRatio(window()->width());
    // At 415 wide a tile gets (415 - 15) / 4 = 100, and at ratio 2 a height of 50. Two rows in a
    // height of 85 allow (85 - 5) / 2 = 40, so the tile becomes 80 by 40.
    int width = qMax(4, (this->width() - (kColumns - 1) * kGap) / kColumns);
    int height = qMax(1, int(width / ratio));
    // The grid does not scroll: when its rows would run past its box, the tiles shrink (keeping
    // their shape) so that the last row is seen whole.
    const int rows = int((tiles_.size() + kColumns - 1) / kColumns);
    if (rows > 0 && this->height() > 0) {
        const int fit = (this->height() - (rows - 1) * kGap) / rows;
        if (height > fit) {
            height = qMax(1, fit);
            width = qMax(4, int(height * ratio));
        }
    }
    for (int i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setGeometry((i % kColumns) * (width + kGap), (i / kColumns) * (height + kGap), width, height);
}

void SubCategoryTileGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutTiles();
}

// The ratio depends on the window, which may be another one, or another size, than when the tiles
// were set.
void SubCategoryTileGrid::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    layoutTiles();
}
