/*
 * Prepares a contact list for a letter index: one step sorts the items by tag, the other marks
 * where each group begins. Sorting has to come first, because a mark depends only on the item
 * before, and a scattered group would get several headers.
 */
#include "infrastructure/component/extentions/azlistview/suspension_util.h"

#include "datalayers/models/contact/contact_helper.h"
#include "platform/rx.h"

#include <algorithm>

namespace {
// "@" before every group, "#" after every group.
int rank(const QString& tag) {
    if (tag == QLatin1String("@")) return 0;
    if (tag == QLatin1String("#")) return 2;
    return 1;
}
}  // namespace

void SuspensionUtil::sortListBySuspensionTag(QList<contact::ContactHelper>& list) {
    if (list.isEmpty()) return;
    std::stable_sort(list.begin(), list.end(), [](const contact::ContactHelper& a, const contact::ContactHelper& b) {
        const int ra = rank(a.tag), rb = rank(b.tag);
        if (ra != rb) return ra < rb;
        // Outside the middle rank, equal ranks mean identical tags, so neither comes first. Tags
        // B, #, A, @ end up as @, A, B, #.
        return ra == 1 && a.tag < b.tag;
    });
}

void SuspensionUtil::sortListBySuspensionTag(qb::RxList<contact::ContactHelper>& list) {
    if (list.isEmpty()) return;
    list.update([](QList<contact::ContactHelper>& l) { sortListBySuspensionTag(l); });
}

void SuspensionUtil::setShowSuspensionStatus(QList<contact::ContactHelper>& list) {
    if (list.isEmpty()) return;
    // Absent is not the same as empty: a first item with an empty tag still gets its header. Tags
    // A, A, B give true, false, true.
    std::optional<QString> previous;
    for (contact::ContactHelper& item : list) {
        item.showHeader = !previous || *previous != item.tag;
        previous = item.tag;
    }
}

void SuspensionUtil::setShowSuspensionStatus(qb::RxList<contact::ContactHelper>& list) {
    if (list.isEmpty()) return;
    list.update([](QList<contact::ContactHelper>& l) { setShowSuspensionStatus(l); });
}
