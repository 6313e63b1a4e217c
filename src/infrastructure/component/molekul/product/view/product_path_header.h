#pragma once
// The header row of the item pages: the dot in the main category's colour, "Master Price " and
// "/ <main category> / <sub category> ".
class QWidget;

namespace product {
struct DataSubCategory;
}

namespace ProductPathHeader {
QWidget* make(const product::DataSubCategory& subCategory);
}
