#pragma once
// The three loads of the building opened last (detail, "Others", calculation): whether they are
// still running and whether each succeeded. Opening another building starts a new round, and the
// replies of an older round count for nothing.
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
        return ticket_;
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
    int ticket() const { return ticket_; }
    bool running() const { return pending_ > 0; }
    // Every load of the round succeeded (false before the first round).
    bool succeeded() const { return ticket_ > 0 && pending_ == 0 && !failed_; }

signals:
    void settled(int ticket);

private:
    int ticket_ = 0;
    int pending_ = 0;
    bool failed_ = false;
};
