#pragma once
// The contact-type pages of the settings: the list (icons, the delete-only menu) and the add form
// (the page and type choices, the icon picture). Contact types are never edited.
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"

namespace settingpages {

const TableDesc& contactTypeTable();

}  // namespace settingpages

class ContactTypeView : public settingpages::SettingListPage {
    Q_OBJECT
public:
    explicit ContactTypeView(SettingadminController* controller, QWidget* parent = nullptr);
};

class AddContactTypeView : public settingpages::SettingFormPage {
    Q_OBJECT
public:
    explicit AddContactTypeView(SettingadminController* controller, QWidget* parent = nullptr);
};
