#pragma once
// The payment confirmations of one invoice, pushed with "billingId" and "projectId": the header
// and number cards, "Add Payment Confirmation" while the invoice is unpaid and not cancelled
// (the shared receipt upload form), and the table of confirmations with their status labels.
#include <QPointer>
#include <QString>
#include <QWidget>

class FinanceController;
class LoadingWaitingDetail;
class QVBoxLayout;

class PaymentConfirmationView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentConfirmationView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }

    // "Confirmed" (green) for "Confirm", "Failed" (red) for "Fail", else "Unconfirmed" (yellow).
    static QString statusLabel(const QString& status);
    static QRgb statusColour(const QString& status);

private:
    void rebuild();
    QWidget* buildBody();

    QPointer<FinanceController> controller_;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<LoadingWaitingDetail> veil_;
};
