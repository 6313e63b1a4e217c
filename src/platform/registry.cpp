/*
 * Keeps objects by type key and takes the controllers among them through onInit, onReady and
 * onClose. An entry belongs to the route that was current at its insertion, and releasing that
 * route closes its entries. onReady waits until the route is marked shown, and the entry's ready
 * flag keeps it to one call.
 */
#include "platform/registry.h"

#include <QTimer>
#include <algorithm>

namespace qb {

Registry& Registry::instance() {
    static Registry r;
    return r;
}

void Registry::insert(std::type_index key, Entry e) {
    e.owner = currentOwner_;
    entries_.emplace(key, std::move(e));
    order_.push_back(key);
}

void Registry::start(std::type_index key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    Controller* c = it->second.asController(it->second.object);
    if (!c) return;
    // Read before onInit, which may itself change the entries and leave the iterator stale.
    const int owner = it->second.owner;
    c->onInit();
    // A controller made for a route already on screen is told so right after it started.
    if (std::find(shownRoutes_.begin(), shownRoutes_.end(), owner) != shownRoutes_.end()) {
        QPointer<Controller> guard(c);
        QTimer::singleShot(0, c, [this, guard, key] {
            // By now the key may hold another object, or markShown may have called onReady
            // already; then nothing is left to do.
            auto e = entries_.find(key);
            if (!guard || e == entries_.end() || e->second.object != guard.data() || e->second.ready) return;
            e->second.ready = true;
            guard->onReady();
        });
    }
}

void Registry::markShown(int routeId) {
    if (std::find(shownRoutes_.begin(), shownRoutes_.end(), routeId) == shownRoutes_.end())
        shownRoutes_.push_back(routeId);
    // A copy, since onReady may insert or remove keys during the loop.
    const auto keys = order_;
    for (const auto& key : keys) {
        auto it = entries_.find(key);
        if (it == entries_.end() || it->second.owner != routeId || it->second.ready || !it->second.object) continue;
        Controller* c = it->second.asController(it->second.object);
        // Set before the call, so a nested markShown skips this entry.
        it->second.ready = true;
        if (c) c->onReady();
    }
}

// Ties `destroy` to the destroyed signal of a throwaway object, so it runs when the event loop
// handles the deferred delete, not inside the caller.
void Registry::deleteDeferred(std::function<void()> destroy) {
    auto* holder = new QObject;
    QObject::connect(holder, &QObject::destroyed, [destroy = std::move(destroy)] { destroy(); });
    holder->deleteLater();
}

void Registry::close(Entry& e) {
    if (!e.object) return;
    if (Controller* c = e.asController(e.object)) {
        c->onClose();
        // Its timers stop now, not whenever the deferred delete comes round.
        for (QTimer* t : c->findChildren<QTimer*>()) t->stop();
    }
    e.destroy(e.object);
    e.object = nullptr;
}

void Registry::removeKey(std::type_index key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    Entry e = std::move(it->second);
    // Taken out before close, so a lookup from onClose no longer finds it.
    entries_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
    close(e);
}

void Registry::releaseOwner(int routeId) {
    shownRoutes_.erase(std::remove(shownRoutes_.begin(), shownRoutes_.end(), routeId), shownRoutes_.end());
    // Newest first, so a controller closes before what it registered earlier goes away.
    std::vector<std::type_index> keys;
    for (auto k = order_.rbegin(); k != order_.rend(); ++k) {
        auto it = entries_.find(*k);
        if (it != entries_.end() && it->second.owner == routeId) keys.push_back(*k);
    }
    for (const auto& k : keys) removeKey(k);
}

void Registry::reset() {
    // Copied because removeKey erases from order_; newest first, as in releaseOwner.
    const auto keys = std::vector<std::type_index>(order_.rbegin(), order_.rend());
    for (const auto& k : keys) removeKey(k);
    shownRoutes_.clear();
    currentOwner_ = 0;
}

}  // namespace qb
