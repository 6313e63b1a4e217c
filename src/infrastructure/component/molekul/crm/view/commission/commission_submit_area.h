#pragma once
// The "Submit" at the foot of the commission page's panel: it checks the minimum deposit and that
// the surveyors' percentages add up to 100, asks, then saves the shares and submits the
// commission ("Commission") or the sales revision ("Sales Revision"). The submit follows only a
// saved set of shares, and the page stays until the submit is taken.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class CommissionSubmitArea : public QWidget {
    Q_OBJECT
public:
    explicit CommissionSubmitArea(CrmController& host, QWidget* parent = nullptr);

    // The sum of the percentage fields, an empty field counting 0.
    static int percentTotal(CrmController& host);
    // What a press does, by the stage at that moment; returns the dialog's route id, or 0.
    static int press(CrmController* host);

    // The confirmed steps: the shares saved, then, only if the server took them, the submit; the
    // page `page` closes once the submit is taken.
    static QCoro::Task<> submitCommission(QPointer<CrmController> host, int page = 0);
    static QCoro::Task<> submitSalesRevision(QPointer<CrmController> host, int page = 0);

private:
    void rebuild();

    CrmController& host_;
    QPointer<QObject> hostGuard_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
