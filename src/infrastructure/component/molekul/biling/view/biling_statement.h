#pragma once
// The invoice statement of "/biling": the app bar "Invoices" over `BilingStatementView`, the open
// invoice as a bill with its lines, totals, due date and banks while unpaid, its status with
// "Print" and "Payment Confirmation", and the transactions with what is left to pay.
#include <QPointer>
#include <QWidget>

class BilingController;
class QVBoxLayout;

class BilingStatementView : public QWidget {
    Q_OBJECT
public:
    explicit BilingStatementView(BilingController* controller, QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* buildBody();
    QWidget* bill();
    QWidget* lines();
    QWidget* totals();
    QWidget* banks();
    QWidget* statusRow();
    QWidget* transactions();

    QPointer<BilingController> controller_;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
};

class BilingStatement : public QWidget {
    Q_OBJECT
public:
    explicit BilingStatement(BilingController* controller, QWidget* parent = nullptr);
    BilingController* controller() const { return controller_; }
    BilingStatementView* view() const { return view_; }

private:
    QPointer<BilingController> controller_;
    BilingStatementView* view_ = nullptr;
};
