#pragma once
// The page of "/settingadmin": the app bar "Setting" over the menu pane and the chosen page.
#include <QPointer>
#include <QWidget>

class OrganismSettingAdmin;
class SettingadminController;

class SettingadminScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingadminScreen(QWidget* parent = nullptr);
    SettingadminController* controller() const { return controller_; }
    OrganismSettingAdmin* organism() const { return organism_; }

private:
    QPointer<SettingadminController> controller_;
    OrganismSettingAdmin* organism_ = nullptr;
};
