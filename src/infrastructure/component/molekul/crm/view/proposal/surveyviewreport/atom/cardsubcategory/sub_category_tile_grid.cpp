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
    const int width = qMax(4, (this->width() - (kColumns - 1) * kGap) / kColumns);
    const int height = qMax(1, int(width / ratio));
    for (int i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setGeometry((i % kColumns) * (width + kGap), (i / kColumns) * (height + kGap), width, height);
}

void SubCategoryTileGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutTiles();
}

void SubCategoryTileGrid::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    layoutTiles();
}
