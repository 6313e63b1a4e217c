#pragma once
// A record opened inside another (the page of one connection of a lead or job): a member of one
// of the outer record's state groups, so that every opening of the outer record also closes this
// one, emptying the groups bound to it and ending its tickets, without anyone naming it.
#include "platform/open_record.h"
#include "platform/state_group.h"

class InnerRecord : private qb::GroupMember {
public:
    InnerRecord() = default;
    qb::OpenRecord& record() { return record_; }
    const qb::OpenRecord& record() const { return record_; }

private:
    void reset() override { record_.close(); }
    qb::OpenRecord record_;
};
