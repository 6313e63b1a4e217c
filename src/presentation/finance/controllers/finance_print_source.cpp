/*
 * Gives the print dialog the open contract's print state and the controller's download routine,
 * forwarding each call and keeping no copy. The object name links the constructor to the lookup in
 * of(), so both must use the same string.
 */
#include "presentation/finance/controllers/finance_print_source.h"

#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_controller.h"

FinancePrintSource::FinancePrintSource(FinanceController& controller) : QObject(&controller), c_(controller) {
    setObjectName(QStringLiteral("financePrintSource"));
}

FinancePrintSource& FinancePrintSource::of(FinanceController& controller) {
    if (auto* s = controller.findChild<FinancePrintSource*>(QStringLiteral("financePrintSource"), Qt::FindDirectChildrenOnly))
        return *s;
    // The constructor makes the controller its parent, so the controller deletes it and the next
    // lookup finds it.
    return *new FinancePrintSource(controller);
}

const qb::RxRead<bool>& FinancePrintSource::isPrinting() { return c_.contract().isPrinting; }
const qb::RxRead<QString>& FinancePrintSource::printStatus() { return c_.contract().printStatus; }
const qb::RxRead<QString>& FinancePrintSource::printUrl() { return c_.contract().printUrl; }

QCoro::Task<> FinancePrintSource::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    return c_.downloadAndSaveFiles(context, std::move(urls));
}
