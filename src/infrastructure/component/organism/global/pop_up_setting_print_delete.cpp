#include "infrastructure/component/organism/global/pop_up_setting_print_delete.h"

PopUpSettingPrintDelete::PopUpSettingPrintDelete(Options o, QWidget* parent)
    : SettingsRowMenu({
              {QStringLiteral("assets/icons/ic_print.svg"), QStringLiteral("Print"), o.onPrint, QStringLiteral("menuPrint")},
              {QStringLiteral("assets/icons/ic_delete.svg"), QStringLiteral("Delete"), o.onDelete, QStringLiteral("menuDelete")},
          },
          parent) {
    setObjectName(QStringLiteral("popUpSettingPrintDelete"));
}
