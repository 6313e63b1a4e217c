#pragma once
// The flexilease rates on the settings list and form pages: one row per lease year, the year
// numbered by the system and shown read-only in the form.
namespace settingpages {

struct TableDesc;
const TableDesc& flexileaseRateTable();

}  // namespace settingpages
