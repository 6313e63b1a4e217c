#pragma once
// The page of one billing contract, pushed from the contract list with the contract's id as its
// argument. Until its content is built it shows the finance frame over an empty state.
#include <QPointer>
#include <QWidget>

class FinanceController;
namespace finance::billing_contract_detail {
struct Data;
}

class ContractDetailView : public QWidget {
    Q_OBJECT
public:
    // The key of the page's argument: the contract's id (the empty text when it has none).
    static inline const QString kContractIdArgument = QStringLiteral("id");

    explicit ContractDetailView(FinanceController* controller, QWidget* parent = nullptr);

    // The page's heading: the project number, a blank and the contact address's name (the
    // number alone without an address; empty without a project).
    static QString heading(const finance::billing_contract_detail::Data& contract);
    FinanceController* controller() const { return controller_; }

private:
    QPointer<FinanceController> controller_;
};
