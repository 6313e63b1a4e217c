#pragma once
#include <QString>

namespace qb {
// A time-based (version 1) UUID; QUuid has no generator for it. The node is random with the
// multicast bit set, as the standard allows when no hardware address is used.
QString uuidV1();
}  // namespace qb
