#pragma once
// The company's bank accounts on the settings list and form pages.
namespace settingpages {

struct TableDesc;
const TableDesc& bankAccountTable();

}  // namespace settingpages
