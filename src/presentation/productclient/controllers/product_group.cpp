/*
 * Sorts cart lines into seven display groups by the main category name of their product. A line is
 * followed through product, sub category and category to a name, the name is matched against a
 * fixed table, and the resulting Id gives the group's title and colour. Gaps in that chain and
 * unknown names both end in Others.
 */
#include "presentation/productclient/controllers/product_group.h"

#include "datalayers/models/product/cart_list_response_model.h"
#include "presentation/productclient/widgets/main_category_color.h"

namespace ProductGroup {

namespace {
// The entries stand in the order of Id, because name() indexes this table with the enum value; a
// new group must be added at the same place in both.
const std::array<QString, kCount>& names() {
    static const std::array<QString, kCount> n{QStringLiteral("Harvest"),    QStringLiteral("Convert"),
                                               QStringLiteral("Store"),      QStringLiteral("Enjoy"),
                                               QStringLiteral("Accessories"), QStringLiteral("Standard Package"),
                                               QStringLiteral("Others")};
    return n;
}
}  // namespace

QString name(Id group) { return names()[group]; }

Id fromName(const QString& text) {
    for (int i = 0; i < Others; ++i)
        if (names()[i] == text) return Id(i);
    return Others;
}

namespace {
const QString* categoryNameOf(const product::DataCart& line) {
    // The returned pointer refers into the line itself and is valid only as long as that line.
    if (!line.product || !line.product->subCategory || !line.product->subCategory->category) return nullptr;
    const auto& name = line.product->subCategory->category->name;
    return name ? &*name : nullptr;
}
}  // namespace

QString categoryName(const product::DataCart& line) {
    const QString* name = categoryNameOf(line);
    return name ? *name : QString();
}

Id of(const product::DataCart& line) {
    const QString* name = categoryNameOf(line);
    return name ? fromName(*name) : Others;
}

QRgb colour(Id group) { return MainCategoryColor::of(name(group)); }

}  // namespace ProductGroup
