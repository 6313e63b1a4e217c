#pragma once
// A page of the finance or the billing screen, handed its screen's controller and pushed on that
// screen's binding; the result ends when the page closes.
#include "platform/navigator.h"

#include <QPointer>
#include <QVariantMap>

namespace billing {

// Where a list row was tapped: the page that showed the list, and the menu entry shown on it.
struct ListSpot {
    int route = 0;
    int menuIndex = -1;
};
inline ListSpot listSpot(int menuIndex) {
    return {qb::Navigator::instance().currentPageRouteId(), menuIndex};
}
// Whether that list is still what the user sees: no page over it, the same entry chosen.
inline bool stillOn(const ListSpot& spot, int menuIndex) {
    return spot.route != 0 && qb::Navigator::instance().currentPageRouteId() == spot.route &&
           menuIndex == spot.menuIndex;
}

template <class Page, class Binding, class Controller>
qb::RouteResult pushPage(QPointer<Controller> self, const QString& label, const QVariantMap& args = {}) {
    return qb::Navigator::instance().toPageForResult(
        [self]() -> QWidget* { return self ? new Page(self) : nullptr; }, label, args, [] { Binding::dependencies(); });
}

}  // namespace billing
