/*
 * Splits a width into equal columns and places items in them by index. getLayout fixes sizes and
 * steps for one width, and itemRect works from those alone; it must be given the same width, since
 * mirrored columns are measured from the far edge.
 */
#include "infrastructure/component/extentions/sliver_grid_delegate_with_fixed_cross_axis_count_and_fixed_height.h"

#include <algorithm>

SliverGridRegularTileLayout SliverGridDelegateWithFixedCrossAxisCountAndFixedHeight::getLayout(
    qreal crossAxisExtent, bool reverseCrossAxis) const {
    const int count = std::max(1, crossAxisCount);
    // Gaps lie only between columns: 650 wide with 6 columns and gaps of 10 leaves 600, so items
    // are 100 wide and columns step by 110.
    const qreal usable = crossAxisExtent - crossAxisSpacing * (count - 1);
    const qreal width = std::max<qreal>(0, usable / count);
    return {.crossAxisCount = count,
            .mainAxisStride = height + mainAxisSpacing,
            .crossAxisStride = width + crossAxisSpacing,
            .childMainAxisExtent = height,
            .childCrossAxisExtent = width,
            .reverseCrossAxis = reverseCrossAxis};
}

QRectF SliverGridRegularTileLayout::itemRect(int index, qreal crossAxisExtent) const {
    const int row = index / crossAxisCount;
    const int column = index % crossAxisCount;
    qreal x = column * crossAxisStride;
    // Mirrored, column 0 touches the right edge: 650 - 0 - 100 = 550.
    if (reverseCrossAxis) x = crossAxisExtent - x - childCrossAxisExtent;
    return QRectF(x, row * mainAxisStride, childCrossAxisExtent, childMainAxisExtent);
}
