#pragma once
// The payment confirmations of one invoice, pushed with the arguments "billingId" and "projectId".
// Until its content is built it shows the finance frame over an empty state.
#include <QPointer>
#include <QWidget>

class FinanceController;

class PaymentConfirmationView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentConfirmationView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }

private:
    QPointer<FinanceController> controller_;
};
