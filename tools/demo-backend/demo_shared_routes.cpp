/*
 * Registers one handler per backend, method and shape, which asks the shares added to it; the
 * first reply wins, and 404 follows when none answers.
 */
#include "demo_shared_routes.h"

#include "fake_backend.h"

#include <QHash>
#include <QList>

#include <memory>

namespace demoroutes {

namespace {

struct SharedRoute {
    QList<Share> shares;  // in the order added
    Share last;
};

using RouteTable = QHash<QString, std::shared_ptr<SharedRoute>>;

QHash<const FakeBackend*, RouteTable>& sharedRoutes() {
    static QHash<const FakeBackend*, RouteTable> routes;
    return routes;
}

}  // namespace

void onShared(FakeBackend& backend, const QString& method, const QString& shape, Share share, bool last) {
    auto& tables = sharedRoutes();
    // Tables are keyed by the backend's address, so they are dropped when it is destroyed;
    // otherwise a new backend at that address would find routes it never registered.
    if (!tables.contains(&backend))
        QObject::connect(&backend, &QObject::destroyed, [key = &backend] { sharedRoutes().remove(key); });
    RouteTable& table = tables[&backend];
    const QString key = method + ' ' + shape;
    auto route = table.value(key);
    if (!route) {
        route = std::make_shared<SharedRoute>();
        table.insert(key, route);
        // The handler holds the route itself, so shares added later are seen without registering
        // again.
        backend.onShape(method, shape, [route](const RecordedRequest& r) {
            for (auto it = route->shares.crbegin(); it != route->shares.crend(); ++it)
                if (auto reply = (*it)(r)) return *reply;
            if (route->last)
                if (auto reply = route->last(r)) return *reply;
            return ScriptedReply::json(qb::Json{{"status", false}, {"message", "Record not found"}}, 404);
        });
    }
    // A second `last` replaces the first, while ordinary shares add up.
    if (last) route->last = std::move(share);
    else route->shares.append(std::move(share));
}

}  // namespace demoroutes
