#pragma once
// Sorting and header flags of the indexed contact list.
#include <QList>

namespace qb {
template <class T>
class RxList;
}
namespace contact {
struct ContactHelper;
}

class SuspensionUtil {
public:
    // By tag: "@" first, "#" last, everything else in code-unit order. Items of one tag keep
    // their order among themselves.
    static void sortListBySuspensionTag(QList<contact::ContactHelper>& list);
    static void sortListBySuspensionTag(qb::RxList<contact::ContactHelper>& list);
    // Flags the first item of each run of equal tags.
    static void setShowSuspensionStatus(QList<contact::ContactHelper>& list);
    static void setShowSuspensionStatus(qb::RxList<contact::ContactHelper>& list);
};
