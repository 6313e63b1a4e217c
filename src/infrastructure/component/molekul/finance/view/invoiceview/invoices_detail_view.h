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
namespace finance::billing_invoice_detail {
struct Data;
}

class InvoicesDetailView : public QWidget {
    Q_OBJECT
public:
    explicit InvoicesDetailView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }
    LoadingWaitingDetail* veil() const { return veil_; }
    // The project line and the address line (at most three lines) that head the invoice's pages;
    // a positive `addressWidth` is the address's greatest width.
    static void addProjectLines(QVBoxLayout* column, const finance::billing_invoice_detail::Data& invoice,
                                int addressWidth = 0);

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
