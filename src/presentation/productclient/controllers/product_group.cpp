#include "presentation/productclient/controllers/product_group.h"

#include "datalayers/models/product/cart_list_response_model.h"
#include "presentation/productclient/widgets/main_category_color.h"

namespace ProductGroup {

namespace {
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

QString categoryName(const product::DataCart& line) {
    if (!line.product || !line.product->subCategory || !line.product->subCategory->category) return QString();
    return line.product->subCategory->category->name.value_or(QString());
}

Id of(const product::DataCart& line) { return fromName(categoryName(line)); }

QRgb colour(Id group) { return MainCategoryColor::of(name(group)); }

}  // namespace ProductGroup
