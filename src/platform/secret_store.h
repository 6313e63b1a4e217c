#pragma once
// Secrets (the access token) live in the operating system's credential store. Where none is
// running (a bare Linux box, CI) they go to a file only the user can read. Values are cached in
// memory, so a written secret is readable at once; write and remove answer whether the change
// was kept on disk too. Nothing here ever logs a value.
//
// Opening does not wait for the credential store: it asks for the keys it is given and answers
// later, over IPC. Until then `isReady()` is false; a caller that can wait awaits `ready()` of
// `notifier()` (the call frame does, so no request goes out with a token not yet known), and a
// read made before the answer waits for it (bounded).
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qb {

// The operating system's credential store, behind a seam: tests hold its answers or refuse.
class CredentialStore {
public:
    enum class Answer { Found, Missing, Failed };
    using ReadDone = std::function<void(Answer, const QString& value)>;
    using Done = std::function<void(bool ok)>;
    virtual ~CredentialStore() = default;
    virtual void read(const QString& service, const QString& key, ReadDone done) = 0;
    virtual void write(const QString& service, const QString& key, const QString& value, Done done) = 0;
    // `ok` also when there was nothing to delete.
    virtual void remove(const QString& service, const QString& key, Done done) = 0;
};

class SecretStoreSignals : public QObject {
    Q_OBJECT
signals:
    void ready();
};

class SecretStore {
public:
    enum class Backend { Keychain, File };
    static SecretStore& instance();

    // Decides the backend: QUORBIT_SECRET_BACKEND=file forces the file (unless a credential store
    // was set for a test); otherwise the credential store is asked for `warm` (a probe when
    // empty) and its first answer decides: the store when it answers, the file when it fails or
    // is silent for the answer bound.
    void open(const QString& service = QStringLiteral("Quorbit"), const QStringList& warm = {});
    bool isReady() const { return ready_; }
    SecretStoreSignals* notifier() { return &signals_; }
    Backend backend() const { return backend_; }
    QString filePath() const;

    std::optional<QString> read(const QString& key);
    bool write(const QString& key, const QString& value);
    // Removes the secret from every place it may be (credential store and file). A mark in the
    // key-value store, written first, keeps a later start from reading a secret the store
    // refused to delete; the next write of the key clears it.
    bool remove(const QString& key);

    // Test seam: the credential store to use (nullptr: the system's) and how long its first
    // answer may take.
    static void setCredentialStore(CredentialStore* store, int answerBoundMs = 3000);

private:
    CredentialStore& store() const;
    void onWarmAnswer(int generation, const QString& key, CredentialStore::Answer answer, const QString& value);
    void settle();
    void waitUntilReady();
    bool keychainRead(const QString& key, QString& out);
    bool keychainWrite(const QString& key, const QString* value);
    QHash<QString, QString> loadFile() const;
    bool saveFile(const QHash<QString, QString>& values, bool removal) const;

    QString service_;
    Backend backend_ = Backend::File;
    bool opened_ = false;
    bool ready_ = true;
    int generation_ = 0;
    int pending_ = 0;
    QHash<QString, std::optional<QString>> cache_;
    SecretStoreSignals signals_;
};

}  // namespace qb
