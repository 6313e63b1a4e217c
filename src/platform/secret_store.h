#pragma once
// Secrets (the access token) live in the operating system's credential store. Where none is
// running (a bare Linux box, CI) they go to a file only the user can read. Values are cached in
// memory, so a written secret is readable at once; write and remove answer whether the change
// was kept on disk too. Nothing here ever logs a value.
#include <QHash>
#include <QString>

#include <optional>

namespace qb {

class SecretStore {
public:
    enum class Backend { Keychain, File };
    static SecretStore& instance();

    // Decides the backend: QUORBIT_SECRET_BACKEND=file forces the file; otherwise the credential
    // store is tried and the file is the fallback.
    void open(const QString& service = QStringLiteral("Quorbit"));
    Backend backend() const { return backend_; }
    QString filePath() const;

    std::optional<QString> read(const QString& key);
    bool write(const QString& key, const QString& value);
    // Removes the secret from every place it may be (credential store and file).
    bool remove(const QString& key);

private:
    bool keychainRead(const QString& key, QString& out, bool& missing);
    bool keychainWrite(const QString& key, const QString* value);
    QHash<QString, QString> loadFile() const;
    bool saveFile(const QHash<QString, QString>& values, bool removal) const;

    QString service_;
    Backend backend_ = Backend::File;
    bool opened_ = false;
    QHash<QString, std::optional<QString>> cache_;
};

}  // namespace qb
