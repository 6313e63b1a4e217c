#pragma once
// The side menu of the finance screen: one entry per list. A tap chooses the entry and loads its
// list (again, when it is the one shown).
#include "infrastructure/component/molekul/finance/helperwidget/side_list_menu.h"

class FinanceController;

class FinaceMenu : public SideListMenu {
    Q_OBJECT
public:
    explicit FinaceMenu(FinanceController* controller, QWidget* parent = nullptr);
    // Entry `index` chosen: 0 loads the invoices, 1 the contracts; page, search, filters and
    // sort stay as they are.
    void menuActive(int index);

private:
    QPointer<FinanceController> controller_;
};
