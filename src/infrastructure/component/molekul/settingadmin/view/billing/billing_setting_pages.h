#pragma once
// The billing item categories and billing items on the settings list and form pages.
namespace settingpages {

struct TableDesc;
const TableDesc& billingCategoryTable();
const TableDesc& billingItemTable();

}  // namespace settingpages
