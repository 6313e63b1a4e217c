#pragma once
// A grid rule with a fixed number of columns and a fixed item height (not a fixed aspect ratio).
#include <QRectF>

struct SliverGridRegularTileLayout {
    int crossAxisCount = 1;
    qreal mainAxisStride = 0;   // row step
    qreal crossAxisStride = 0;  // column step
    qreal childMainAxisExtent = 0;   // item height
    qreal childCrossAxisExtent = 0;  // item width
    bool reverseCrossAxis = false;

    // The box of item `index` in a grid `crossAxisExtent` wide.
    QRectF itemRect(int index, qreal crossAxisExtent) const;
};

struct SliverGridDelegateWithFixedCrossAxisCountAndFixedHeight {
    int crossAxisCount = 6;
    qreal mainAxisSpacing = 10;
    qreal crossAxisSpacing = 10;
    qreal height = 280;

    // For the width across the grid; `reverseCrossAxis` when the cross axis runs up or to the left.
    SliverGridRegularTileLayout getLayout(qreal crossAxisExtent, bool reverseCrossAxis = false) const;
};
