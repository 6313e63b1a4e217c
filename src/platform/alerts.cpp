/*
 * Holds the one Alerts object that senders and listeners share.
 */
#include "platform/alerts.h"

namespace qb {
Alerts& Alerts::instance() {
    // Made at the first call, so it needs no start-up step.
    static Alerts a;
    return a;
}
}  // namespace qb
