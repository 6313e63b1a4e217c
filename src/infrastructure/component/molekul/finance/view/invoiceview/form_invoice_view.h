#pragma once
// The "Add Invoice" page, pushed from the invoice list (type "invoice") and from a contract's page
// (type "Harvest"); its openers reload the invoice list when it closes. Built once, it opens the
// form with the route's arguments; the inputs are the controller's fields and the two sections
// follow the lines and banks. The controller closes it with true once the invoice and its lines
// are stored; the waiting veil covers it while they are.
#include <QPointer>
#include <QWidget>

class FinanceController;
class LoadingWaitingDetail;

class FormInvoiceView : public QWidget {
    Q_OBJECT
public:
    explicit FormInvoiceView(FinanceController* controller, QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }
    LoadingWaitingDetail* veil() const { return veil_; }

private:
    QWidget* buildBody();
    QWidget* sectionOne();
    void showVeil(bool on);

    QPointer<FinanceController> controller_;
    QPointer<LoadingWaitingDetail> veil_;
};
