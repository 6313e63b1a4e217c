#pragma once
// The page of one invoice, pushed with the argument "billingId" (and "projectId" for an invoice not paid).
// Until its content is built it shows the finance frame over an empty state.
#include <QPointer>
#include <QWidget>

class FinanceController;

class InvoicesDetailView : public QWidget {
    Q_OBJECT
public:
    explicit InvoicesDetailView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }

private:
    QPointer<FinanceController> controller_;
};
