#pragma once
// Compiled-in defaults that a settings file and environment variables can replace, so the tests
// and the demo point every server at 127.0.0.1.
#include <QString>

namespace qb {

class AppSettings {
public:
    // Known keys: "urlApps", "urlAppsDev", "urlSystemData", "urlSystemDataLive",
    // "urlEnergyDataLocal", "guestEmail", "updaterUrl", "updaterPublicKey",
    // "defaultAccountPassword", "mapsHost". The environment variable is QUORBIT_ plus the key in
    // upper snake case (QUORBIT_URL_APPS); the settings file is QUORBIT_SETTINGS or
    // quorbit.ini in the data folder.
    static QString value(const QString& key);
    // Where the program keeps its local stores: QUORBIT_DATA_DIR, else the platform's app data.
    static QString dataDir();
    static QString envName(const QString& key);
};

}  // namespace qb
