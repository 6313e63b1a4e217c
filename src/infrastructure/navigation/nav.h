#pragma once
#include "platform/navigator.h"

// The route table of every main screen.
class Nav {
public:
    static const QList<qb::RouteDef>& routes();
};

class Routes {
public:
    // The first route of every run; the login controller moves on from there.
    static QString initialRoute() { return QStringLiteral("/login"); }
};
