#pragma once
// The sort of the CRM lists: the "Sort and Filter" sheet and the chip that shows the sort in
// force. Both write the controller's shared sort fields; the list passes its own reload.
#include <QCoroTask>
#include <QPointer>
#include "infrastructure/component/atom/chip/sort_chip.h"

#include <functional>

class CrmController;
class QLabel;

using CrmReload = std::function<QCoro::Task<>(CrmController*)>;

// Opens the sheet; "Done" closes it, marks the sort applied and reloads. Returns its route id.
int showCrmSortSheet(CrmController* controller, CrmReload reload);
// The sheet's body (what the sheet shows), for tests.
QWidget* buildCrmSortBody(CrmController* controller);

class CrmSortChip : public SortChip {
    Q_OBJECT
public:
    CrmSortChip(CrmController* controller, CrmReload reload, QWidget* parent = nullptr);
    // "Ascending / " or "Descending / ", then "Date Created" or "Priority".
    static QString textFor(const QString& orderType, const QString& orderBy);

private:
    QPointer<CrmController> controller_;
};
