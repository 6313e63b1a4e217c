#pragma once
// What the settings screen keeps of the row whose form or dialog is open: the commission tier's
// read and the form's percentage, and the energy-data account whose status dialog is open. Choosing "Add" or "Edit" opens the next row, and leaving the
// form (back to a list page, or to another menu entry) ends it: a reply of the row left writes
// nothing here, and the form's own fields start empty.
#include "datalayers/models/settingadmin/reference_table_responses.h"
#include "platform/state_group.h"

struct SettingadminRowState : qb::Group<SettingadminRowState> {
    using Group::Group;
    // The tier last read by "Edit", and its percentage as a whole number for the slider (also
    // what the user sets there).
    qb::GroupRx<settingadmin::CommisionRateDetail> commisionDetail;
    qb::GroupRx<int> commisionPercentValue{0};
    // The account of the "Account" page's status dialog, and its company as its look-up found it.
    qb::GroupRx<QString> accountEmail;
    qb::GroupRx<QString> accountCompany;
    qb::GroupRx<bool> hasCompany{false};
};
