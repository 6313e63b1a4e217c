#pragma once
// Waiting on the program itself rather than on the clock.
#include <QList>

class QObject;
class QTimer;

namespace qbtest {

// Runs the event loop until the program has nothing of its own left to do: the last rounds
// handled no posted event, due timer or socket, no request of the program's HTTP client is
// still open (beyond the replies the fake back ends hold for the test) and nothing runs on the
// thread pool. A request the program would send in answer to what the test did has then been
// sent and recorded by the fake back end, so a check that nothing was sent fails when it was.
// Timers still running (a debounce, a refresh) are not waited for: a test fires them with
// `tick` or shortens them through their seam. False when the program did not come to rest
// within `timeoutMs`.
[[nodiscard]] bool settle(int timeoutMs = 10000);

// No paged list of any window still has cards to make without scrolling: a list's cards come in
// slices over turns of the event loop, after its load has ended.
bool listsMade();

// The timers under `root` that are running: a refresh or delay the program has left armed.
QList<QTimer*> runningTimers(const QObject* root);

// `timer` runs out now, whatever its interval: a single-shot one stops, then it times out.
void tick(QTimer* timer);

}  // namespace qbtest
