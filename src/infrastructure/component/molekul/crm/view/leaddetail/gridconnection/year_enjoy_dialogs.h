#pragma once
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_form.h"
// The dialogs of the yearly enjoy page: the data source, adding, editing and deleting a bill, and
// the month picker of the bill dialogs.
#include "presentation/crm/controllers/grid_connection_host.h"
#include <QCoroTask>
#include <QPointer>
#include <QString>

class QWidget;

class YearEnjoyDialogs {
public:
    // Loads the stored choice first, then asks.
    static QCoro::Task<> editDataSource(GridHostRef controller);
    static int showAddBill(GridConnectionHost* controller, GridForm form = {});
    // Opens the edit dialog only once that bill loaded.
    static QCoro::Task<> editBill(GridHostRef controller, QString billId, GridForm form = {});
    static int showDeleteBill(GridConnectionHost* controller, const QString& billId, const QString& month);
    static int showMonthPicker(GridConnectionHost* controller);
    // The body of the add and edit dialogs; `fieldWidth` of the two figure fields, which `form`
    // sets side by side, or stacked with their "kWh" boxes.
    static QWidget* billBody(GridConnectionHost* controller, qreal fieldWidth, GridForm form = {});
};
