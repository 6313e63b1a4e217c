/*
 * Adapts the controller to the print dialog's interface by forwarding each call to its documents
 * state or its download routine, so nothing is copied or kept here.
 */
#include "presentation/crm/controllers/crm_print_source.h"

#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"

// The controller as parent deletes this object with itself; the name set here must match the one
// of() searches for, or each call would create another.
CrmPrintSource::CrmPrintSource(CrmController& controller) : QObject(&controller), c_(controller) {
    setObjectName(QStringLiteral("crmPrintSource"));
}

CrmPrintSource& CrmPrintSource::of(CrmController& controller) {
    if (auto* s = controller.findChild<CrmPrintSource*>(QStringLiteral("crmPrintSource"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new CrmPrintSource(controller);
}

const qb::RxRead<bool>& CrmPrintSource::isPrinting() { return c_.documents().isPrinting; }
const qb::RxRead<QString>& CrmPrintSource::printStatus() { return c_.documents().printStatus; }
const qb::RxRead<QString>& CrmPrintSource::printUrl() { return c_.documents().printUrl; }

QCoro::Task<> CrmPrintSource::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    return c_.downloadAndSaveFiles(context, std::move(urls));
}
