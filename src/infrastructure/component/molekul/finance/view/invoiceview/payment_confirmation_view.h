#pragma once
// The payment confirmations of one invoice, pushed with "billingId" and "projectId": the header
// and number cards, "Add Payment Confirmation" while the invoice is unpaid and not cancelled
// (the shared receipt upload form), and the table of confirmations with their status labels; a
// row opens its review dialog, where an open confirmation is confirmed or refuted.
#include <QPointer>
#include <QString>
#include <QWidget>

class CheckDataTable;
class FinanceController;
class LoadingWaitingDetail;
class QVBoxLayout;

class PaymentConfirmationView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentConfirmationView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }

    // "Payment Confirmation" of confirmation `row`: its two cards, the file viewer and the buttons
    // of its status. Returns the dialog's route id (0 for no such row).
    int openConfirmation(int row);
    CheckDataTable* table() const { return table_; }

private:
    void rebuild();
    QWidget* buildBody();

    QPointer<FinanceController> controller_;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<LoadingWaitingDetail> veil_;
    CheckDataTable* table_ = nullptr;
};
