#pragma once
// The "Item" picker of the item dialogs (the contract's and the invoice's): the loaded billing
// items, rebuilt on every change of the list or its loading state. A pick sets the billing item
// and tells `picked` its id.
#include <QString>

#include <functional>

class FinanceController;
class QWidget;

namespace billingitempicker {
QWidget* create(FinanceController& c, std::function<void(const QString&)> picked = {});
}
