#pragma once
// The page of one billing contract, pushed from the contract list with the contract's id as its
// argument: heading and address, the period cards, this month's usage with the harvest chart and
// the item sections, and the billing statement. It keeps no state of its own: every change of
// the open contract's fields builds the body again; the waiting veil covers the page while the
// contract loads.
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"

#include <QPointer>
#include <QtGlobal>
#include <QWidget>

#include <optional>

class FinanceController;
class QVBoxLayout;
namespace finance::billing_contract_detail {
struct Data;
}

class ContractDetailView : public QWidget {
    Q_OBJECT
public:
    // The key of the page's argument: the contract's id (the empty text when it has none).
    static inline const QString kContractIdArgument = QStringLiteral("id");

    // Opens contract mode and loads the contract named by the top route's argument.
    explicit ContractDetailView(FinanceController* controller, QWidget* parent = nullptr);

    // The page's heading: the project number, a blank and the contact address's name (the
    // number alone without an address; empty without a project).
    static QString heading(const finance::billing_contract_detail::Data& contract);
    // The contact address with its line breaks as blanks; empty without one.
    static QString address(const finance::billing_contract_detail::Data& contract);
    // Billing months from `start_date` to `end_date`; empty when either is no date.
    static QString billingMonthsText(const finance::billing_contract_detail::Data& contract);
    // The billing months less the RENT invoices, as computed (0 or below too); empty as above.
    static QString monthsLeftText(const finance::billing_contract_detail::Data& contract, int rentInvoices);
    // The "Detail Item" dialog of section `typeText` ("Rent": harvest, else maintenance): the
    // picker reset and loaded, and for maintenance the three fields; "Submit" stores and closes.
    static int openDetailItem(FinanceController& controller, const QString& typeText);
    // "Contract Settings" of the open contract: "Contract Update", and for "Administrator"
    // "Contract Delete"; returns the dialog's route id.
    static int openContractSettings(FinanceController& controller);

    FinanceController* controller() const { return controller_; }
    LoadingWaitingDetail* veil() const { return veil_; }

private:
    void rebuild();
    QWidget* buildBody();
    QWidget* billingPeriodeView();
    QWidget* monthUsegeView();
    QWidget* billingStatementView();
    QWidget* billingItem(int row);
    // The harvest ("Rent") or the maintenance item section.
    QWidget* contractItems(bool harvest);
    QWidget* harvestItem(int row);
    QWidget* maintenanceItem(int row);

    QPointer<FinanceController> controller_;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<LoadingWaitingDetail> veil_;
};
