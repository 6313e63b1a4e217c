#pragma once
// The two panes of "/settingadmin": the menu (225 wide) and the chosen page (padding 25).
#include <QWidget>

class CardContentSettingAdmin;
class CardMenuSettingAdmin;
class SettingadminController;

class OrganismSettingAdmin : public QWidget {
    Q_OBJECT
public:
    explicit OrganismSettingAdmin(SettingadminController* controller, QWidget* parent = nullptr);
    CardMenuSettingAdmin* menu() const { return menu_; }
    CardContentSettingAdmin* content() const { return content_; }

private:
    CardMenuSettingAdmin* menu_;
    CardContentSettingAdmin* content_;
};
