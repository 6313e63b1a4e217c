/*
 * Canned list replies for four settings tables, together with a finder for the list page now on
 * screen. Tests hand the row arrays to the fake back end as reply data, and the page then renders
 * them, so the odd values here decide which formatting paths run. Each array mixes a complete row
 * with rows that are short, unparsable or out of order. Expected cells, delete lines and sent
 * figures in the tests are worked out from these exact strings, so changing one here means
 * changing them there.
 */
#pragma once
// The commission and flexilease pages of the settings over the fake: their replies and finders.
#include "await_task.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/slider/bubble_slider.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "settingadmin_pages_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace settingfixture;

namespace {

// Casts the page that the content card shows at this moment. While a form is open the cast gives
// null, so callers go back to sub index 0 before using the result.
settingpages::SettingListPage* rateListPage() {
    return qobject_cast<settingpages::SettingListPage*>(shownTop()->findChild<CardContentSettingAdmin*>()->current());
}


// Amounts rise from row to row because a row's range starts one above the amount before it. Row c
// has an amount that is no number and no percent at all, which exercises the "-" cells.
Json commissionRows() {
    return Json::array({{{"id", "a"}, {"commission_amount", "5000000.00"}, {"commission_percent", "5.00"}},
                        {{"id", "b"}, {"commission_amount", "10000000.00"}, {"commission_percent", "7.50"}},
                        {{"id", "c"}, {"commission_amount", "many"}}});
}

// Year 3 comes before year 1, so a proposed next year of 4 cannot have come from the last row.
Json leaseRows() {
    return Json::array(
        {{{"id", "f3"}, {"year", 3}, {"yield", "1500.00"}, {"price", "12000"}, {"total", "13500"}},
         {{"id", "f1"}, {"year", 1}, {"yield", "100"}, {"price", "200"}, {"total", "300"}}});
}

// Row t1 has a maximum unit in lower case, "kva", that is not one of the dropdown's choices, and a
// charge with decimals that the table rounds. Row t2 carries just an id and a group, so its limits
// are missing.
Json tariffRows() {
    return Json::array({{{"id", "t1"},
                         {"rate_group", "R-1/TR"},
                         {"power_limit", "900 VA"},
                         {"electrical_charges", "1444.70"},
                         {"power_limit_min", "1300"},
                         {"power_limit_min_uom", "VA"},
                         {"power_limit_max", "2200"},
                         {"power_limit_max_uom", "kva"},
                         {"power_limit_conversion", "1000"},
                         {"phase_voltage", "220 V - 1 Phase"}},
                        {{"id", "t2"}, {"rate_group", "B-2"}}});
}

// Row k2 lacks a branch and a description, and its status "Dormant" is not among the form's
// choices.
Json bankRows() {
    return Json::array({{{"id", "k1"},
                         {"provider", "Bank Veltaro"},
                         {"branch", "Sentul"},
                         {"name", "PT Veltaro"},
                         {"number", "123456789"},
                         {"status", "Active"},
                         {"desc", "Main account"}},
                        {{"id", "k2"}, {"provider", "Bank Dua"}, {"name", "Kas"}, {"number", "42"}, {"status", "Dormant"}}});
}

}  // namespace
