#pragma once
// The table of server bases: "prod" and "DEV". Every base ends with "/" and callers append
// their paths without a leading "/".
#include <QList>
#include <QMap>
#include <QString>

class ConfigEnvironments {
public:
    using Environment = QMap<QString, QString>;

    // The first entry whose `env` is "prod".
    static Environment getEnvironments();
    // Replaces the prod entry's rack-server base until the program ends; stored as given.
    static void changeUrlEnergyDataLocal(const QString& url);
    static const QList<Environment>& environments();
    // Rebuilds the table from the settings (tests that change the environment).
    static void reload();
};
