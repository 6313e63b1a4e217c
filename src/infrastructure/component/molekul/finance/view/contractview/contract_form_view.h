#pragma once
// The page of a new billing contract, pushed from the contract list: the project and number, the
// three dates, the bank, the PLN price with its discount and VAT. Its inputs are the
// controller's fields, so an abandoned form shows the same values when opened again. The
// controller closes the page with true once a contract is stored; the close mark and the back
// arrow close it without a result. The waiting veil covers it while the store runs.
#include <QPointer>
#include <QWidget>

class FinanceController;
class LoadingWaitingDetail;

class ContractFormView : public QWidget {
    Q_OBJECT
public:
    explicit ContractFormView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }
    LoadingWaitingDetail* veil() const { return veil_; }

private:
    QWidget* buildBody();
    QWidget* sectionOne();
    QWidget* sectionTwo();
    void showVeil(bool on);

    QPointer<FinanceController> controller_;
    QPointer<LoadingWaitingDetail> veil_;
};
