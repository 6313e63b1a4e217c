#pragma once
// The product group of a cart line: the exact name of its product's main category when it is one
// of six, otherwise "Others". Cart and summary show the groups in the order of `Id`.
#include <QRgb>
#include <QString>

#include <array>
#include <memory>

namespace product {
struct DataCart;
}

// A cart line as the cart's lists hold it: one record shared by the line list, the group lists,
// the selections and the rows, so that "ticked" means "this very record is in the selection".
using CartLinePtr = std::shared_ptr<const product::DataCart>;

namespace ProductGroup {

enum Id { Harvest, Convert, Store, Enjoy, Accessories, StandardPackage, Others };
inline constexpr int kCount = 7;
inline constexpr std::array<Id, kCount> kDisplayOrder{Harvest, Convert, Store, Enjoy, Accessories, StandardPackage, Others};

QString name(Id group);
// The group named exactly `text`; any other text is Others.
Id fromName(const QString& text);
// The main category name of the line's product ("" when the product, its sub category or their
// category is missing).
QString categoryName(const product::DataCart& line);
Id of(const product::DataCart& line);
// The group's colour: its card border, header, header tick and its lines' tick boxes.
QRgb colour(Id group);

}  // namespace ProductGroup
