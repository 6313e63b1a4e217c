#include "infrastructure/component/organism/global/pop_up_setting_delete.h"

PopUpSettingDelete::PopUpSettingDelete(Options o, QWidget* parent)
    : SettingsRowMenu({
              {QStringLiteral("assets/icons/ic_delete.svg"), QStringLiteral("Delete"), o.onDelete, QStringLiteral("menuDelete")},
          },
          parent) {
    setObjectName(QStringLiteral("popUpSettingDelete"));
}
