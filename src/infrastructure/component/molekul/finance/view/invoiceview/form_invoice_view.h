#pragma once
// The invoice form, pushed from the invoice list (type "invoice") and from a contract's page (type "Harvest"); its openers reload the invoice list when it closes.
// Until its content is built it shows the finance frame over an empty state.
#include <QPointer>
#include <QWidget>

class FinanceController;

class FormInvoiceView : public QWidget {
    Q_OBJECT
public:
    explicit FormInvoiceView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }

private:
    QPointer<FinanceController> controller_;
};
