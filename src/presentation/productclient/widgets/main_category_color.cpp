/*
 * Maps a category name to its fixed colour by exact comparison; a missing or unmatched name gets
 * the neutral colour.
 */
#include "presentation/productclient/widgets/main_category_color.h"

QRgb MainCategoryColor::of(const std::optional<QString>& name) {
    if (!name) return other;
    if (*name == QLatin1String("Harvest")) return harvest;
    if (*name == QLatin1String("Convert")) return convert;
    if (*name == QLatin1String("Store")) return store;
    if (*name == QLatin1String("Enjoy")) return enjoy;
    return other;
}
