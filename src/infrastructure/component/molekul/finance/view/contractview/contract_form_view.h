#pragma once
// The page of a new billing contract, pushed from the contract list; it closes with true once a
// contract is stored. Until its form is built it shows the finance frame over an empty state.
#include <QPointer>
#include <QWidget>

class FinanceController;

class ContractFormView : public QWidget {
    Q_OBJECT
public:
    explicit ContractFormView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }

private:
    QPointer<FinanceController> controller_;
};
