#pragma once
// The finance side of the print dialog: the invoice print state of the open contract and the
// controller's download routine. One per controller, made at the first print and gone with it.
#include "infrastructure/component/atom/dialog/print_source.h"

#include <QObject>

class FinanceController;

class FinancePrintSource : public QObject, public PrintSource {
    Q_OBJECT
public:
    static FinancePrintSource& of(FinanceController& controller);

    const qb::RxRead<bool>& isPrinting() override;
    const qb::RxRead<QString>& printStatus() override;
    const qb::RxRead<QString>& printUrl() override;
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;

private:
    explicit FinancePrintSource(FinanceController& controller);
    FinanceController& c_;
};
