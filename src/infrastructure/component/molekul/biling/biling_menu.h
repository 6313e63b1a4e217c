#pragma once
// The side menu of the billing screen: "Invoices" and "Contracts". A tap loads that list (not
// awaited) and shows it.
#include "infrastructure/component/molekul/finance/helperwidget/side_list_menu.h"

class BilingController;

class BilingMenu : public SideListMenu {
    Q_OBJECT
public:
    explicit BilingMenu(BilingController* controller, QWidget* parent = nullptr);
    void menuActive(int index);

private:
    QPointer<BilingController> controller_;
};
