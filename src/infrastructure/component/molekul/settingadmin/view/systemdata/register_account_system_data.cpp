#include "infrastructure/component/molekul/settingadmin/view/systemdata/register_account_system_data.h"

RegisterAccountSystemData::RegisterAccountSystemData(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("RegisterAccountSystemData"));
}
