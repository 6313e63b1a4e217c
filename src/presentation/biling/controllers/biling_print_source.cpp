/*
 * Gives the print dialog live references into the controller's state, so it follows a print
 * without a copy, and passes downloads on to the controller.
 */
#include "presentation/biling/controllers/biling_print_source.h"

#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"

BilingPrintSource::BilingPrintSource(BilingController& controller) : QObject(&controller), c_(controller) {
    setObjectName(QStringLiteral("bilingPrintSource"));
}

// The object name set in the constructor is the lookup key here; were the two to differ, each call
// would add another child to the controller.
BilingPrintSource& BilingPrintSource::of(BilingController& controller) {
    if (auto* s = controller.findChild<BilingPrintSource*>(QStringLiteral("bilingPrintSource"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new BilingPrintSource(controller);
}

const qb::RxRead<bool>& BilingPrintSource::isPrinting() { return c_.state().isPrinting; }
const qb::RxRead<QString>& BilingPrintSource::printStatus() { return c_.state().printStatus; }
const qb::RxRead<QString>& BilingPrintSource::printUrl() { return c_.state().printUrl; }

QCoro::Task<> BilingPrintSource::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    return c_.downloadAndSaveFiles(context, std::move(urls));
}
