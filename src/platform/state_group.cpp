#include "platform/state_group.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>

namespace qb {
namespace {
// The groups whose construction is running on this thread, innermost last: a member constructed
// inside one of them joins the innermost that holds its address.
thread_local std::vector<StateGroup*> constructing;
}  // namespace

StateGroup::StateGroup(OpenRecord& record, std::size_t size)
    : record_(&record), begin_(reinterpret_cast<const char*>(this)), end_(begin_ + size) {
    record.groups_.push_back(this);
    constructing.push_back(this);
}

StateGroup::~StateGroup() {
    std::erase(constructing, this);
    if (record_) std::erase(record_->groups_, this);
}

RecordTicket StateGroup::ticket() const { return record_ ? record_->ticket() : RecordTicket(); }

void StateGroup::empty() {
    for (GroupMember* m : members_) m->reset();
}

GroupMember::GroupMember() : group_(nullptr) {
    const auto at = reinterpret_cast<std::uintptr_t>(this);
    // Groups constructed before this one and already whole are left behind.
    while (!constructing.empty()) {
        StateGroup* g = constructing.back();
        if (at >= reinterpret_cast<std::uintptr_t>(g->begin_) && at < reinterpret_cast<std::uintptr_t>(g->end_)) {
            group_ = g;
            break;
        }
        constructing.pop_back();
    }
    if (!group_) qFatal("a state group field made outside a state group");
    group_->members_.push_back(this);
}

OpenRecord::~OpenRecord() {
    for (StateGroup* g : groups_) g->record_ = nullptr;
}

RecordTicket OpenRecord::open() {
    renew();
    for (StateGroup* g : groups_) g->empty();
    return ticket();
}

}  // namespace qb
