#pragma once
// The "Account" page of the settings: the user list and the energy-data account dialogs.
#include <QPointer>
#include <QWidget>

class SettingadminController;

class RegisterAccountSystemData : public QWidget {
    Q_OBJECT
public:
    explicit RegisterAccountSystemData(SettingadminController* controller, QWidget* parent = nullptr);

private:
    QPointer<SettingadminController> controller_;
};
