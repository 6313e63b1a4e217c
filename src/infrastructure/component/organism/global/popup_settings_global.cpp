/*
 * Supplies the fixed Edit and Delete entries to the row menu; an unset callback leaves an entry
 * that only closes the menu.
 */
#include "infrastructure/component/organism/global/popup_settings_global.h"

PopupSettingsGlobal::PopupSettingsGlobal(Options o, QWidget* parent)
    : SettingsRowMenu({
              {QStringLiteral("assets/icons/ic_pencil.svg"), QStringLiteral("Edit"), o.onEdit, QStringLiteral("menuEdit")},
              {QStringLiteral("assets/icons/ic_delete.svg"), QStringLiteral("Delete"), o.onDelete, QStringLiteral("menuDelete")},
          },
          parent) {
    setObjectName(QStringLiteral("popupSettingsGlobal"));
}
