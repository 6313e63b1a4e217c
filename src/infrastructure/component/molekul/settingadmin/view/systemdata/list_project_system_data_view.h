#pragma once
// The "List Project" page of the settings: the monitoring-site records, their add and edit
// dialogs and the date dialog.
#include <QPointer>
#include <QWidget>

class SettingadminController;

class ListProjectSystemDataView : public QWidget {
    Q_OBJECT
public:
    explicit ListProjectSystemDataView(SettingadminController* controller, QWidget* parent = nullptr);

private:
    QPointer<SettingadminController> controller_;
};
