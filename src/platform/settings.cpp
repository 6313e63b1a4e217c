#include "platform/settings.h"

#include "platform/store_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

namespace qb {

namespace {
const QHash<QString, QString>& defaults() {
    static const QHash<QString, QString> d{
        {"urlApps", "https://apps.quorbit.co.id/"},
        {"urlAppsDev", "https://dev-apps.quorbit.co.id/"},
        {"urlSystemData", "https://energy.quorbit.co.id/"},
        // The fixed energy-data server (customer and project references, site records).
        {"urlSystemDataLive", "https://live-energy.quorbit.co.id/"},
        // Given to every energy-data account an administrator registers and to every account
        // registered for a new contact; never logged. Shown only in the status dialog that follows
        // a registration on the settings' "Account" page, so the administrator can pass it on.
        {"defaultAccountPassword", "90817263"},
        {"urlEnergyDataLocal", "http://192.168.1.100:3000/"},
        {"guestEmail", "guest@quorbit.co.id"},
        // The map site whose "/maps/place/<latitude>,<longitude>" page shows a contact's address.
        {"mapsHost", "www.google.com"},
        {"updaterUrl", "https://apps.quorbit.co.id/download/QuorbitUpdate.bat"},
        // The maker's Ed25519 public key for update scripts (base64 of the 32 raw bytes); its private
        // half is kept off this repository, see docs/updater.md.
        {"updaterPublicKey", "fNcAWxXF10+cSga3hRvJ5s621nmnqrdeCC9x8l52reU="},
    };
    return d;
}
}  // namespace

QString AppSettings::envName(const QString& key) {
    QString out = "QUORBIT_";
    for (QChar c : key) {
        if (c.isUpper()) out += '_';
        out += c.toUpper();
    }
    return out;
}

QString AppSettings::dataDir() {
    QString dir = qEnvironmentVariable("QUORBIT_DATA_DIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The stores hold the user's e-mail, id and role: a folder we create is the owner's alone.
    StoreFile::makeOwnerOnlyFolder(dir);
    return dir;
}

QString AppSettings::value(const QString& key) {
    const QString env = qEnvironmentVariable(envName(key).toLatin1().constData());
    if (!env.isEmpty()) return env;
    QString file = qEnvironmentVariable("QUORBIT_SETTINGS");
    if (file.isEmpty()) file = QDir(dataDir()).filePath("quorbit.ini");
    if (QFile::exists(file)) {
        QSettings s(file, QSettings::IniFormat);
        const QString v = s.value(key).toString();
        if (!v.isEmpty()) return v;
    }
    return defaults().value(key);
}

}  // namespace qb
