#pragma once
// The payment page of "/biling": the app bar "Invoices" over `BillingPaymentView`, the open
// invoice's payment confirmations in a table (a row opens its preview with the receipts), and
// "Add Payment Confirmation" (the shared upload form) while the invoice is unpaid.
#include <QPointer>
#include <QWidget>

class BilingController;
class CheckDataTable;
class QVBoxLayout;

class BillingPaymentView : public QWidget {
    Q_OBJECT
public:
    explicit BillingPaymentView(BilingController* controller, QWidget* parent = nullptr);

    // The preview of confirmation `row`; returns its route id (0 when there is no such row).
    int openPreview(int row);
    // "Add Payment Confirmation": the form emptied, then the upload dialog; returns its route id.
    int openUpload();

    CheckDataTable* table() const { return table_; }

private:
    void rebuild();
    QWidget* buildBody();

    QPointer<BilingController> controller_;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    CheckDataTable* table_ = nullptr;
};

class BilingPayment : public QWidget {
    Q_OBJECT
public:
    explicit BilingPayment(BilingController* controller, QWidget* parent = nullptr);
    BilingController* controller() const { return controller_; }
    BillingPaymentView* view() const { return view_; }

private:
    QPointer<BilingController> controller_;
    BillingPaymentView* view_ = nullptr;
};
