// Compiled once per case by the suite: case 0 must compile, every other case must not.
#include "platform/state_group.h"

struct RefusalGroup : qb::Group<RefusalGroup> {
    using Group::Group;
    qb::GroupRx<int> priority{0};
    qb::GroupRxList<int> rows;
};

void refusal(RefusalGroup& s, qb::OpenRecord& record, qb::Lifetime& own) {
    const qb::RecordTicket life = record.ticket();
    s.priority.set(life, 1);
    s.rows.append(life, 1);
#if REFUSAL_CASE == 1
    s.priority.set(2);  // no ticket
#elif REFUSAL_CASE == 2
    s.priority = 2;  // assigned like a free field
#elif REFUSAL_CASE == 3
    s.priority.set(own.ticket(), 2);  // the controller's own lifetime
#elif REFUSAL_CASE == 4
    s.rows.append(3);  // no ticket
#elif REFUSAL_CASE == 5
    s.rows.clear();  // no ticket
#elif REFUSAL_CASE == 6
    s.priority.update([](int& v) { v = 2; });  // no ticket
#elif REFUSAL_CASE == 7
    s.rows.assign(own.ticket(), {});  // the controller's own lifetime
#endif
    (void)own;
}
