// The "List Project" page's operations: the monitoring-site records of the fixed energy-data
// server.
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

QCoro::Task<> SettingadminController::fetchSettingListSystemData() { co_return; }
QCoro::Task<> SettingadminController::fetchSettingListSystemDataAdd() { co_return; }
QCoro::Task<> SettingadminController::fetchSettingListSystemDataUpdate() { co_return; }
