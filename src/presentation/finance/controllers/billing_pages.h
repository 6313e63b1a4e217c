#pragma once
// A page of the finance or the billing screen, handed its screen's controller and pushed on that
// screen's binding; the result ends when the page closes.
#include "platform/navigator.h"

#include <QPointer>
#include <QVariantMap>

namespace billing {

template <class Page, class Binding, class Controller>
qb::RouteResult pushPage(QPointer<Controller> self, const QString& label, const QVariantMap& args = {}) {
    return qb::Navigator::instance().toPageForResult(
        [self]() -> QWidget* { return self ? new Page(self) : nullptr; }, label, args, [] { Binding::dependencies(); });
}

}  // namespace billing
