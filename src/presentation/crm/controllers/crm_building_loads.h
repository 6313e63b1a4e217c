#pragma once
// The three loads of the building opened last (detail, "Others", calculation): whether they are
// still running and whether each succeeded. Opening another building starts a new round, and the
// replies of an older round count for nothing: each round is a lifetime whose tickets die with
// the next round, with `close` (another record opened) or with this object.
#include "platform/open_record.h"

#include <QObject>
#include <QString>

class CrmBuildingLoads : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A new round of three loads; returns its ticket.
    int begin() {
        ++ticket_;
        pending_ = 3;
        failed_ = false;
        round_.open();
        return ticket_;
    }
    // No building is open any more: the round running ends without success and its replies die.
    void close() {
        const bool waited = pending_ > 0;
        ++ticket_;
        pending_ = 0;
        failed_ = true;
        round_.close();
        // Whoever waits for the round's end stops waiting.
        if (waited) emit settled(ticket_);
    }
    void end(int ticket, bool ok) {
        if (ticket != ticket_ || pending_ == 0) return;
        if (!ok) failed_ = true;
        if (--pending_ == 0) emit settled(ticket);
    }
    // Ends the round without a new one (another record opened): its replies count for nothing
    // and a closing page waiting on it sends nothing.
    void drop() {
        ++ticket_;
        pending_ = 0;
        failed_ = true;
        emit settled(ticket_);
    }
    // The number of the round now running.
    int round() const { return ticket_; }
    // A ticket of the round now running: a reply writes the building's fields only while it lives.
    qb::RecordTicket life() const { return round_.ticket(); }
    bool running() const { return pending_ > 0; }
    // Every load of the round succeeded (false before the first round).
    bool succeeded() const { return ticket_ > 0 && pending_ == 0 && !failed_; }

signals:
    void settled(int ticket);

private:
    qb::OpenRecord round_;
    int ticket_ = 0;
    int pending_ = 0;
    bool failed_ = false;
};
