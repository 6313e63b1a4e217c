#include "infrastructure/navigation/nav.h"

#include <QLabel>

const QList<qb::RouteDef>& Nav::routes() {
    static const QList<qb::RouteDef> table{
        {"/login", [] { return new QLabel("Quorbit"); }, {}},
    };
    return table;
}
