#pragma once
// The page of one invoice as a billing statement, pushed with "billingId" (and "projectId"): its
// lines and totals, due date and banks while unpaid, status with "Print" and "Payment
// Confirmation"; for an invoice without lines its discount and VAT and the pending maintenance
// lines with "Proccess"; then the payments received and what is left to pay. The body is built
// again on every change of the open invoice; the veil covers the page while it loads.
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class FinanceController;
class QVBoxLayout;

class InvoicesDetailView : public QWidget {
    Q_OBJECT
public:
    explicit InvoicesDetailView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }
    LoadingWaitingDetail* veil() const { return veil_; }

private:
    void rebuild();
    QWidget* buildBody();
    QWidget* withInvoiceItems();
    QWidget* noInvoiceItems();
    QWidget* transactions();

    QPointer<FinanceController> controller_;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<LoadingWaitingDetail> veil_;
};
