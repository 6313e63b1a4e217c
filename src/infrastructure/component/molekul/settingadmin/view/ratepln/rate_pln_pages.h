#pragma once
// The grid tariff groups on the settings list and form pages: the power range as one column,
// a scrolling form of six fields and three choices.
namespace settingpages {

struct TableDesc;
const TableDesc& ratePlnTable();

}  // namespace settingpages
