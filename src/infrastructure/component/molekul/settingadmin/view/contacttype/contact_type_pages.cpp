#include "infrastructure/component/molekul/settingadmin/view/contacttype/contact_type_pages.h"

ContactTypeView::ContactTypeView(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContactTypeView"));
}

AddContactTypeView::AddContactTypeView(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("AddContactTypeView"));
}
