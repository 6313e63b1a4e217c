#pragma once
// The side menu of the finance screen: "Menu" over one entry per list, the chosen one on dark
// grey. A tap chooses the entry and loads its list (again, when it is the one shown).
#include <QPointer>
#include <QWidget>

class FinanceController;
class MenuItem;

class FinaceMenu : public QWidget {
    Q_OBJECT
public:
    explicit FinaceMenu(FinanceController* controller, QWidget* parent = nullptr);
    // Entry `index` chosen: 0 loads the invoices, 1 the contracts; page, search, filters and
    // sort stay as they are.
    void menuActive(int index);
    QList<MenuItem*> items() const { return items_; }

private:
    void highlight();
    QPointer<FinanceController> controller_;
    QList<MenuItem*> items_;
};
