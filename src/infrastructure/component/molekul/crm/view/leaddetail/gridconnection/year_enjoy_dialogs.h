#pragma once
// The dialogs of the yearly enjoy page: the data source, adding, editing and deleting a bill, and
// the month picker of the bill dialogs.
#include <QCoroTask>
#include <QPointer>
#include <QString>

class CrmController;
class QWidget;

class YearEnjoyDialogs {
public:
    // Loads the stored choice first, then asks.
    static QCoro::Task<> editDataSource(QPointer<CrmController> controller);
    static int showAddBill(CrmController* controller);
    // Opens the edit dialog only once that bill loaded.
    static QCoro::Task<> editBill(QPointer<CrmController> controller, QString billId);
    static int showDeleteBill(CrmController* controller, const QString& billId, const QString& month);
    static int showMonthPicker(CrmController* controller);
    // The body of the add and edit dialogs; `fieldWidth` of the two figure fields.
    static QWidget* billBody(CrmController* controller, qreal fieldWidth);
};
