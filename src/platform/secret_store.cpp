/*
 * Turns the credential store's callback answers into blocking calls, with a file as the other
 * backend. open() asks for the warm keys and returns; onWarmAnswer() collects the answers until
 * settle() marks the store ready, or the timer does so at the bound. read(), write() and remove()
 * wait for that point when they need the backend, then go through the cache, the keychain helpers
 * or the file. The waits run nested event loops, so other events, and calls back into this code,
 * can happen during them.
 */
#include "platform/secret_store.h"

#include "platform/key_value_store.h"
#include "platform/settings.h"
#include "platform/store_file.h"

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace qb {

namespace {

// QtKeychain's jobs, each answering once through its `finished` signal.
class SystemCredentialStore : public CredentialStore {
public:
    void read(const QString& service, const QString& key, ReadDone done) override {
        auto* job = new QKeychain::ReadPasswordJob(service);
        // With the fallback off, QtKeychain reports an error instead of keeping the secret in
        // plain text where no credential store exists. A missing entry is told apart from a
        // failure because a failure during opening sends the program to the file.
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, done] {
            const auto error = job->error();
            done(error == QKeychain::NoError        ? Answer::Found
                 : error == QKeychain::EntryNotFound ? Answer::Missing
                                                     : Answer::Failed,
                 job->textData());
        });
        job->start();
    }
    void write(const QString& service, const QString& key, const QString& value, Done done) override {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setInsecureFallback(false);
        job->setKey(key);
        job->setTextData(value);
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [job, done] { done(job->error() == QKeychain::NoError); });
        job->start();
    }
    void remove(const QString& service, const QString& key, Done done) override {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, done] {
            done(job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
        });
        job->start();
    }
};

CredentialStore* g_testStore = nullptr;
int g_answerBoundMs = 3000;

const QString kProbeKey = QStringLiteral("probe");

QString removedMark(const QString& key) {
    return QStringLiteral("SecretStore.removed.") + key;
}

KeyValueStore& marks() {
    auto& kv = KeyValueStore::instance();
    if (!kv.isOpen()) kv.open();
    return kv;
}

// Waits, within the answer bound, for a credential-store call that answers through `done`.
template <class Start>
bool waitForAnswer(Start start) {
    // Shared with the callback, which may still come after the wait has given up and this frame is
    // gone. The guarded pointer is null by then, so a late answer touches neither the loop nor
    // freed memory.
    auto answered = std::make_shared<std::optional<bool>>();
    QEventLoop loop;
    QPointer<QEventLoop> alive(&loop);
    start([answered, alive](bool ok) {
        *answered = ok;
        if (alive) alive->quit();
    });
    // A store may answer inside start(); quitting a loop that isn't running yet has no effect, so
    // exec() is skipped then. Silence until the timer fires counts as false.
    if (!answered->has_value()) {
        QTimer::singleShot(g_answerBoundMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return answered->value_or(false);
}

}  // namespace

SecretStore& SecretStore::instance() {
    static SecretStore s;
    return s;
}

// The store is held as a plain pointer and not owned: it must outlive its use here. The bound
// applies to the opening phase and to each later keychain call.
void SecretStore::setCredentialStore(CredentialStore* store, int answerBoundMs) {
    g_testStore = store;
    g_answerBoundMs = answerBoundMs;
}

CredentialStore& SecretStore::store() const {
    static SystemCredentialStore system;
    return g_testStore ? *g_testStore : system;
}

QString SecretStore::filePath() const {
    return QDir(AppSettings::dataDir()).filePath("secrets.json");
}

void SecretStore::open(const QString& service, const QStringList& warm) {
    service_ = service;
    cache_.clear();
    opened_ = true;
    backend_ = Backend::File;
    // Answers and timers carry the generation they were started in. After a second open() those of
    // the first hold 1 against 2 and are dropped, so they can't fill the new cache or end the new
    // phase.
    ++generation_;
    ready_ = true;
    // The forced file needs no answer: ready_ is already true, so this path returns without
    // emitting ready().
    if (!g_testStore && qEnvironmentVariable("QUORBIT_SECRET_BACKEND") == "file") return;
    ready_ = false;
    const QStringList keys = warm.isEmpty() ? QStringList{kProbeKey} : warm;
    // Set to the full number of keys before the first request, since a store may answer within
    // read() and the count must not reach zero while keys are still to be asked.
    pending_ = int(keys.size());
    const int generation = generation_;
    // A store that never answers must not hold the program: the file then serves.
    QTimer::singleShot(g_answerBoundMs, &signals_, [this, generation] {
        if (generation == generation_ && !ready_) settle();
    });
    for (const QString& key : keys)
        store().read(service_, key, [this, generation, key](CredentialStore::Answer answer, const QString& value) {
            onWarmAnswer(generation, key, answer, value);
        });
}

void SecretStore::onWarmAnswer(int generation, const QString& key, CredentialStore::Answer answer,
                               const QString& value) {
    // One failed key gives up the credential store for all of them, even if others were found.
    // Answers after settling are ignored, so the backend chosen at the bound stands.
    if (generation != generation_ || ready_) return;
    if (answer == CredentialStore::Answer::Failed) {
        backend_ = Backend::File;
        cache_.clear();
        settle();
        return;
    }
    backend_ = Backend::Keychain;
    // A missing warm key is cached as nullopt, which lets read() answer without asking again; the
    // probe key only tests the store and isn't cached. With two warm keys, pending_ goes 2, 1, 0
    // and the second answer settles.
    if (key != kProbeKey)
        cache_.insert(key, answer == CredentialStore::Answer::Found ? std::optional<QString>(value) : std::nullopt);
    if (--pending_ == 0) settle();
}

void SecretStore::settle() {
    ready_ = true;
    if (backend_ == Backend::File) cache_.clear();
    emit signals_.ready();
}

// Has no timeout of its own: the timer started by open() calls settle(), whose signal ends this
// loop.
void SecretStore::waitUntilReady() {
    if (ready_) return;
    QEventLoop loop;
    QObject::connect(&signals_, &SecretStoreSignals::ready, &loop, &QEventLoop::quit);
    if (!ready_) loop.exec();
}

// Gives true only for a found value and leaves `out` alone otherwise. The result is shared for the
// same reason as in waitForAnswer(): the answer may come after the wait.
bool SecretStore::keychainRead(const QString& key, QString& out) {
    auto found = std::make_shared<std::optional<QString>>();
    const bool answered = waitForAnswer([&](const CredentialStore::Done& done) {
        store().read(service_, key, [found, done](CredentialStore::Answer answer, const QString& value) {
            if (answer == CredentialStore::Answer::Found) *found = value;
            done(answer != CredentialStore::Answer::Failed);
        });
    });
    if (*found) out = **found;
    return answered && found->has_value();
}

// A null `value` asks for deletion.
bool SecretStore::keychainWrite(const QString& key, const QString* value) {
    return waitForAnswer([&](const CredentialStore::Done& done) {
        if (value) store().write(service_, key, *value, done);
        else store().remove(service_, key, done);
    });
}

QHash<QString, QString> SecretStore::loadFile() const {
    return StoreFile::readTexts(filePath());
}

bool SecretStore::saveFile(const QHash<QString, QString>& values, bool removal) const {
    return StoreFile::saveTexts(filePath(), values, removal);
}

std::optional<QString> SecretStore::read(const QString& key) {
    if (!opened_) open();
    // Removed by the user: whatever a store kept against the removal is not used.
    if (marks().read(removedMark(key))) return std::nullopt;
    // Looked up before waiting, so a key already answered is served while others are pending, and
    // again afterwards, since the wait itself may have filled the cache.
    if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    waitUntilReady();
    if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    std::optional<QString> value;
    if (backend_ == Backend::Keychain) {
        QString out;
        if (keychainRead(key, out)) value = out;
    } else {
        const auto values = loadFile();
        if (values.contains(key)) value = values.value(key);
    }
    cache_.insert(key, value);
    return value;
}

// When the credential store refuses, the value goes to the file and the backend stays File until
// the next open(). The result is true only if the value was kept and the removal mark cleared,
// because read() returns nothing for a marked key.
bool SecretStore::write(const QString& key, const QString& value) {
    if (!opened_) open();
    waitUntilReady();
    cache_.insert(key, value);
    bool kept = false;
    if (backend_ == Backend::Keychain && keychainWrite(key, &value)) {
        kept = true;
    } else {
        backend_ = Backend::File;
        auto values = loadFile();
        values.insert(key, value);
        kept = saveFile(values, false);
    }
    // Only now may a later start read the key again.
    return marks().remove(removedMark(key)) && kept;
}

bool SecretStore::remove(const QString& key) {
    if (!opened_) open();
    waitUntilReady();
    cache_.insert(key, std::nullopt);
    auto& kv = marks();
    const bool marked = kv.write(removedMark(key), QStringLiteral("1"));
    if (!marked) kv.discard(removedMark(key));
    bool removed = true;
    if (backend_ == Backend::Keychain) removed = keychainWrite(key, nullptr);
    // The file is cleaned whatever the backend, since an earlier write may have fallen back to it.
    // saveFile() stands first in the condition so that it runs even when the credential store
    // refused.
    auto values = loadFile();
    if (values.remove(key)) removed = saveFile(values, true) && removed;
    // Either is enough for the removal to stick.
    return removed || marked;
}

}  // namespace qb
