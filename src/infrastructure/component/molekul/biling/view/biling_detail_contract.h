#pragma once
// The customer's contract page of "/biling": the app bar "Billing Contract" (it and Escape wait
// while a detail loads) over `BilingDetailContractView`, under the waiting veil while
// `isLoadingDetail`.
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"

#include <QPointer>
#include <QWidget>

class BilingController;
class LoadingWaitingDetail;
class QVBoxLayout;
namespace finance::billing_contract_detail {
struct Data;
}

class BilingDetailContractView : public QWidget {
    Q_OBJECT
public:
    explicit BilingDetailContractView(BilingController* controller, QWidget* parent = nullptr);

    // "Project is missing" without a project; else the number, a blank and the address's name.
    static QString title(const finance::billing_contract_detail::Data& contract);
    // "Project address is missing" without a project; else the address on one line.
    static QString subtitle(const finance::billing_contract_detail::Data& contract);
    // The usage section shows while the months left are not 0.
    static bool showsUsage(const finance::billing_contract_detail::Data& contract, int rentInvoices);

    LoadingWaitingDetail* veil() const { return veil_; }

private:
    void rebuild();
    QWidget* buildBody();
    QWidget* periodCards();
    QWidget* usageSection();
    QWidget* itemsSection(bool harvest);
    QWidget* statementSection();
    QWidget* statementRow(int row);

    QPointer<BilingController> controller_;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<LoadingWaitingDetail> veil_;
};

class BilingDetailContract : public QWidget {
    Q_OBJECT
public:
    explicit BilingDetailContract(BilingController* controller, QWidget* parent = nullptr);
    BilingController* controller() const { return controller_; }
    BilingDetailContractView* view() const { return view_; }

private:
    QPointer<BilingController> controller_;
    BilingDetailContractView* view_ = nullptr;
};
