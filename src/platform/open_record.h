#pragma once
// The open record. What a screen shows of one record (a lead, bid, project, job, building,
// connection, contract) belongs to a lifetime: opening the next record, closing it, or the end
// of the controller ends the lifetime, and everything started under it. A load takes a ticket
// before it awaits and writes only while the ticket lives:
//
//     const qb::RecordTicket life = record_.ticket();
//     const auto reply = co_await service_->fetchThing(id);
//     if (!life.lives()) co_return;  // another record is open now, or the controller is gone
//     state_->thing.set(life, *reply);
//
// The record's state lives in state groups (platform/state_group.h): opening empties every field
// of every group bound to the record, and a group field can only be written with a live ticket of
// its own record. The controller's own loads (master lists, its busy flags) take a ticket of its
// `Lifetime`, a type of its own, which cannot write a record's group.
#include <memory>
#include <utility>
#include <vector>

namespace qb {

class StateGroup;
template <class Tag> class BasicLife;

template <class Tag>
class Ticket {
public:
    // A ticket of no lifetime: never lives.
    Ticket() = default;
    // True while the lifetime it was taken in still runs (the record is still the open one and
    // its owner exists).
    bool lives() const { return !life_.expired(); }

private:
    friend class BasicLife<Tag>;
    explicit Ticket(std::weak_ptr<const int> life) : life_(std::move(life)) {}
    std::weak_ptr<const int> life_;
};

template <class Tag>
class BasicLife {
public:
    BasicLife() : life_(std::make_shared<const int>(0)) {}
    BasicLife(const BasicLife&) = delete;
    BasicLife& operator=(const BasicLife&) = delete;

    // A ticket of the lifetime now running.
    Ticket<Tag> ticket() const { return Ticket<Tag>(life_); }
    // True when `t` was taken in the lifetime now running of this very object.
    bool isCurrent(const Ticket<Tag>& t) const {
        return !t.life_.expired() && !t.life_.owner_before(life_) && !life_.owner_before(t.life_);
    }

protected:
    ~BasicLife() = default;
    void renew() { life_ = std::make_shared<const int>(0); }

private:
    std::shared_ptr<const int> life_;
};

struct RecordLifeTag;
struct OwnLifeTag;
using RecordTicket = Ticket<RecordLifeTag>;
using OwnTicket = Ticket<OwnLifeTag>;

class OpenRecord : public BasicLife<RecordLifeTag> {
public:
    // A first lifetime runs at once: loads made before any opening live until the first one.
    OpenRecord() = default;
    ~OpenRecord();

    // Ends the lifetime now running (its tickets die), empties every field of every state group
    // bound to this record and starts the next lifetime. Call it before the new record's first
    // request goes out.
    RecordTicket open();
    // Ends the lifetime without opening another record (the page left): tickets die, the
    // state is emptied, and later tickets are of a fresh lifetime.
    void close() { open(); }

private:
    friend class StateGroup;
    std::vector<StateGroup*> groups_;
};

// The owner's own lifetime, for loads that belong to the controller rather than to one record:
// its tickets die with the owner, and they cannot write a record's state group.
class Lifetime : public BasicLife<OwnLifeTag> {
public:
    // Ends the lifetime now running (the owner's page left): its tickets die.
    void close() { renew(); }
};

}  // namespace qb
