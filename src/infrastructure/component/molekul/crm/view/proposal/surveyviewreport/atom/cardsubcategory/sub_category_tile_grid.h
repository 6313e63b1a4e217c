#pragma once
// The card grid of the sub-category cards (editable and read-only): up to eight tiles, four a
// row with 5 between them both ways, not scrolling; a tile's width to height follows the
// window's width.
#include <QList>
#include <QWidget>

class SubCategoryTileGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kGap = 5;

    explicit SubCategoryTileGrid(QWidget* parent = nullptr);

    // Width to height of a tile: 2 above 1560 logical pixels, 1.5 above 1150, else 1.
    static qreal tileRatio(int windowWidth);
    // The tiles, in order; the grid takes them over.
    void setTiles(const QList<QWidget*>& tiles);
    QList<QWidget*> tiles() const { return tiles_; }
    void layoutTiles();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QList<QWidget*> tiles_;
};
