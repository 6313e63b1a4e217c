#pragma once
// Tells a list load whether it is still the latest one started for its list. Loads are not
// cancelled, so a slow reply to an older load must not replace what a newer one asked for, and
// the list's loading flag stays set until the latest load ends.
namespace qb {

class LatestLoad {
public:
    // Starts a load; keep the ticket until its reply is in.
    int begin() { return ++serial_; }
    bool isLatest(int ticket) const { return ticket == serial_; }

private:
    int serial_ = 0;
};

}  // namespace qb
