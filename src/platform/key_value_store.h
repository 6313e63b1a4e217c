#pragma once
// The persistent key-value store: texts under text keys. A written value is readable at once;
// every change is saved atomically, so a crash or a full disk never leaves a half-written file.
// A change that cannot be saved stays in memory for this run and the call answers false. Writing
// the value a key already holds touches no file (every start writes the version).
#include <QHash>
#include <QString>

#include <optional>

namespace qb {

class KeyValueStore {
public:
    static KeyValueStore& instance();

    // Opens the default container in the data folder (or `path`); reopening reloads it.
    bool open(const QString& path = {});
    bool isOpen() const { return open_; }
    QString path() const { return path_; }

    std::optional<QString> read(const QString& key) const;
    bool write(const QString& key, const QString& value);
    bool remove(const QString& key);
    // Forgets `key` in memory only: a value whose save failed and that must not ride along
    // with a later save (which could then no longer shrink the file in a read-only folder).
    void discard(const QString& key) { values_.remove(key); }
    QStringList keys() const { return values_.keys(); }

private:
    bool save(bool removal);
    QHash<QString, QString> values_;
    // Memory holds a change the file lacks (a save failed), so even an unchanged write saves.
    bool unsaved_ = false;
    QString path_;
    bool open_ = false;
};

}  // namespace qb
