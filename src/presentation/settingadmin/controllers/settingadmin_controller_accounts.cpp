// The "Account" page's operations: the user list, registering an account, and its energy-data
// company link.
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

QCoro::Task<> SettingadminController::fetchListUsers() { co_return; }
