#include "platform/secret_store.h"

#include "platform/settings.h"
#include "platform/store_file.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace qb {

SecretStore& SecretStore::instance() {
    static SecretStore s;
    return s;
}

QString SecretStore::filePath() const {
    return QDir(AppSettings::dataDir()).filePath("secrets.json");
}

void SecretStore::open(const QString& service) {
    service_ = service;
    cache_.clear();
    opened_ = true;
    backend_ = Backend::File;
    if (qEnvironmentVariable("QUORBIT_SECRET_BACKEND") == "file") return;
    QString probe;
    bool missing = false;
    if (keychainRead(QStringLiteral("probe"), probe, missing) || missing) backend_ = Backend::Keychain;
}

namespace {
// Runs a keychain job to its end; the credential store answers over IPC, so this is bounded.
bool runJob(QKeychain::Job& job) {
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}
}  // namespace

bool SecretStore::keychainRead(const QString& key, QString& out, bool& missing) {
    QKeychain::ReadPasswordJob job(service_);
    job.setInsecureFallback(false);
    job.setKey(key);
    const bool ok = runJob(job);
    missing = job.error() == QKeychain::EntryNotFound;
    if (ok) out = job.textData();
    return ok;
}

bool SecretStore::keychainWrite(const QString& key, const QString* value) {
    if (value) {
        QKeychain::WritePasswordJob job(service_);
        job.setInsecureFallback(false);
        job.setKey(key);
        job.setTextData(*value);
        return runJob(job);
    }
    QKeychain::DeletePasswordJob job(service_);
    job.setInsecureFallback(false);
    job.setKey(key);
    return runJob(job) || job.error() == QKeychain::EntryNotFound;
}

QHash<QString, QString> SecretStore::loadFile() const {
    return StoreFile::readTexts(filePath());
}

bool SecretStore::saveFile(const QHash<QString, QString>& values, bool removal) const {
    return StoreFile::saveTexts(filePath(), values, removal);
}

std::optional<QString> SecretStore::read(const QString& key) {
    if (!opened_) open();
    if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    std::optional<QString> value;
    if (backend_ == Backend::Keychain) {
        QString out;
        bool missing = false;
        if (keychainRead(key, out, missing)) value = out;
    } else {
        const auto values = loadFile();
        if (values.contains(key)) value = values.value(key);
    }
    cache_.insert(key, value);
    return value;
}

bool SecretStore::write(const QString& key, const QString& value) {
    if (!opened_) open();
    cache_.insert(key, value);
    if (backend_ == Backend::Keychain && keychainWrite(key, &value)) return true;
    backend_ = Backend::File;
    auto values = loadFile();
    values.insert(key, value);
    return saveFile(values, false);
}

bool SecretStore::remove(const QString& key) {
    if (!opened_) open();
    cache_.insert(key, std::nullopt);
    bool removed = true;
    if (backend_ == Backend::Keychain) removed = keychainWrite(key, nullptr);
    auto values = loadFile();
    if (values.remove(key)) removed = saveFile(values, true) && removed;
    return removed;
}

}  // namespace qb
