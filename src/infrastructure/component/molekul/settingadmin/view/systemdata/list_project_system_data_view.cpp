#include "infrastructure/component/molekul/settingadmin/view/systemdata/list_project_system_data_view.h"

ListProjectSystemDataView::ListProjectSystemDataView(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ListProjectSystemDataView"));
}
