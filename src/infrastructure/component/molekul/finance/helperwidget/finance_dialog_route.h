#pragma once
// A finance dialog closes its own route by id (never the generic back step, which a showing
// snackbar would take first). The id is known once the dialog is pushed, so it is held in a
// shared cell that the dialog's actions read.
#include "platform/navigator.h"

#include <functional>
#include <memory>

namespace financedialog {

using RouteCell = std::shared_ptr<int>;

inline RouteCell newRoute() {
    return std::make_shared<int>(0);
}

// Pops the route in `cell` while it is still on the stack.
inline void close(const RouteCell& cell) {
    auto& nav = qb::Navigator::instance();
    if (cell && *cell && nav.contains(*cell)) nav.popRoute(*cell);
}

inline std::function<void()> closer(RouteCell cell) {
    return [cell] { close(cell); };
}

}  // namespace financedialog
