#pragma once
// State groups: what a screen shows of its open record, emptied whole at each opening and
// written only through a live ticket of that record.
//
//     struct LeadState : qb::Group<LeadState> {
//         using Group::Group;                 // constructed over the record: LeadState s(record_);
//         qb::GroupRx<int> priority{0};       // registers itself: emptied to 0 at each opening
//         qb::GroupRxList<QString> surveyorIds;
//     };
//
//     const qb::RecordTicket life = record_.ticket();
//     const auto reply = co_await service_->fetchLead(id);
//     if (!life.lives()) co_return;
//     s.priority.set(life, reply->priority);  // a dead ticket, or another record's, writes nothing
//
// A field added to a group is emptied by `OpenRecord::open()` without being named anywhere. A
// write without a ticket, or with a ticket of another kind of lifetime (`qb::OwnTicket`), does
// not compile; a ticket of another record, or of an earlier opening, writes nothing. A user's own
// choice on screen is written with a ticket taken right then (`s.ticket()`); never after an await.
#include "platform/open_record.h"
#include "platform/rx.h"

#include <cstddef>
#include <vector>

namespace qb {

class GroupMember;

class StateGroup {
public:
    StateGroup(const StateGroup&) = delete;
    StateGroup& operator=(const StateGroup&) = delete;

    // A ticket of the group's record now.
    RecordTicket ticket() const;
    // True when `t` may write this group: a live ticket of its own record's current opening.
    bool admits(const RecordTicket& t) const { return record_ && record_->isCurrent(t); }

protected:
    StateGroup(OpenRecord& record, std::size_t size);
    ~StateGroup();

private:
    friend class OpenRecord;
    friend class GroupMember;
    void empty();

    OpenRecord* record_;
    const char* begin_;
    const char* end_;
    std::vector<GroupMember*> members_;
};

// The base of a state group `D` (the size tells which fields are its own).
template <class D>
class Group : public StateGroup {
public:
    explicit Group(OpenRecord& record) : StateGroup(record, sizeof(D)) {}
};

// A member of the state group it is constructed inside; `reset` empties it.
class GroupMember {
public:
    GroupMember(const GroupMember&) = delete;
    GroupMember& operator=(const GroupMember&) = delete;

protected:
    GroupMember();
    ~GroupMember() = default;
    virtual void reset() = 0;
    bool admits(const RecordTicket& t) const { return group_->admits(t); }

private:
    friend class StateGroup;
    StateGroup* group_;
};

template <class T>
class GroupRx : public RxRead<T>, private GroupMember {
public:
    GroupRx() = default;
    GroupRx(T initial) : RxRead<T>(initial), initial_(std::move(initial)) {}

    // Writes while `t` is a live ticket of the group's record; returns whether it wrote.
    bool set(const RecordTicket& t, T v) {
        if (!admits(t)) return false;
        this->put(std::move(v));
        return true;
    }
    // Changes the value in place, then tells listeners.
    template <class F>
    bool update(const RecordTicket& t, F&& mutate) {
        if (!admits(t)) return false;
        mutate(this->value_);
        this->notify();
        return true;
    }

protected:
    bool admitsWrite(const RecordTicket& t) const { return admits(t); }

private:
    void reset() override { this->put(initial_); }
    T initial_{};
};

template <class T>
class GroupRxList : public GroupRx<QList<T>> {
public:
    using GroupRx<QList<T>>::GroupRx;
    qsizetype size() const { return this->value_.size(); }
    bool isEmpty() const { return this->value_.isEmpty(); }
    const T& at(qsizetype i) const { return this->value_.at(i); }
    bool append(const RecordTicket& t, T v) {
        return this->update(t, [&](QList<T>& l) { l.append(std::move(v)); });
    }
    // Replaces the list and tells listeners, even when the new list equals the old one.
    bool assign(const RecordTicket& t, QList<T> items) {
        if (!this->admitsWrite(t)) return false;
        std::swap(this->value_, items);
        this->notify();
        rxdetail::release(items);
        return true;
    }
    bool clear(const RecordTicket& t) { return this->set(t, {}); }
    bool removeAt(const RecordTicket& t, qsizetype i) {
        return this->update(t, [&](QList<T>& l) { l.removeAt(i); });
    }
};

}  // namespace qb
