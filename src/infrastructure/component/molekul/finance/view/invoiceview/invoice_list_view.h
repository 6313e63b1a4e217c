#pragma once
// The invoice list of the finance screen, its first pane. Until the list is built it shows its
// heading over an empty state.
#include <QPointer>
#include <QWidget>

class FinanceController;

class InvoiceListView : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceListView(FinanceController* controller, QWidget* parent = nullptr);

private:
    QPointer<FinanceController> controller_;
};
