/*
 * Leaves the choice of what a back step closes to the navigator's shared instance.
 */
#include "infrastructure/component/atom/dialog/close_current_route.h"

#include "platform/navigator.h"

void closeCurrentRoute() {
    qb::Navigator::instance().back();
}
