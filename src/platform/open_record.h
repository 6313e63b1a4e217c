#pragma once
// The open record. What a screen shows of one record (a lead, bid, project, job, building,
// connection, contract) belongs to a lifetime: opening the next record, closing it, or the end
// of the controller ends the lifetime, and everything started under it. A load takes a ticket
// before it awaits and writes only while the ticket lives:
//
//     const qb::RecordTicket life = record_.ticket();
//     const auto reply = co_await service_->fetchThing(id);
//     if (!life.lives()) co_return;  // another record is open now, or the controller is gone
//
// so a late reply of an earlier record, or one arriving after its controller has gone, is
// dropped without a message and without touching a loading flag that belongs to a newer load.
// The suite's source check refuses a controller's awaited load that writes its state without
// such a check (or `qb::LatestLoad`).
#include <functional>
#include <memory>
#include <utility>

namespace qb {

class RecordTicket {
public:
    // A ticket of no lifetime: never lives.
    RecordTicket() = default;
    // True while the record it was taken for is still the open one and its owner exists.
    bool lives() const { return !life_.expired(); }

private:
    friend class OpenRecord;
    explicit RecordTicket(std::weak_ptr<const int> life) : life_(std::move(life)) {}
    std::weak_ptr<const int> life_;
};

class OpenRecord {
public:
    // A first lifetime runs at once: loads made before any opening live until the first one.
    OpenRecord() : life_(std::make_shared<const int>(0)) {}
    // `empty` resets every field of the record's state group to nothing.
    explicit OpenRecord(std::function<void()> empty) : OpenRecord() { empty_ = std::move(empty); }
    OpenRecord(const OpenRecord&) = delete;
    OpenRecord& operator=(const OpenRecord&) = delete;

    void setEmpty(std::function<void()> empty) { empty_ = std::move(empty); }

    // Ends the lifetime now running (its tickets die), empties the state as a whole and starts
    // the next lifetime. Call it before the new record's first request goes out.
    RecordTicket open() {
        life_ = std::make_shared<const int>(0);
        if (empty_) empty_();
        return ticket();
    }
    // Ends the lifetime without opening another record (the page left): tickets die, the
    // state is emptied, and later tickets are of a fresh lifetime.
    void close() { open(); }
    // A ticket of the lifetime now running.
    RecordTicket ticket() const { return RecordTicket(life_); }

private:
    std::shared_ptr<const int> life_;
    std::function<void()> empty_;
};

// The owner's own lifetime, for loads that belong to the controller rather than to one record:
// its tickets die with the owner.
using Lifetime = OpenRecord;

// Resets each observable field to its empty value (a helper for an `OpenRecord`'s `empty`).
template <class... Field>
void emptyFields(Field&... fields) {
    (fields.set({}), ...);
}

}  // namespace qb
