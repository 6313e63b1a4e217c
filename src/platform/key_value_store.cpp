/*
 * Holds the texts in memory and saves the whole map after a change. Reading uses memory alone and
 * finds nothing before open(), while writing and removing open the default file first if needed.
 */
#include "platform/key_value_store.h"

#include "platform/settings.h"
#include "platform/store_file.h"

#include <QDir>

namespace qb {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore s;
    return s;
}

bool KeyValueStore::open(const QString& path) {
    path_ = path.isEmpty() ? QDir(AppSettings::dataDir()).filePath("storage.json") : path;
    values_ = StoreFile::readTexts(path_);
    open_ = true;
    unsaved_ = false;
    return true;
}

std::optional<QString> KeyValueStore::read(const QString& key) const {
    auto it = values_.constFind(key);
    if (it == values_.constEnd()) return std::nullopt;
    return *it;
}

bool KeyValueStore::write(const QString& key, const QString& value) {
    if (!open_) open();
    if (!unsaved_) {
        const auto it = values_.constFind(key);
        if (it != values_.constEnd() && *it == value) return true;
    }
    values_.insert(key, value);
    return save(false);
}

bool KeyValueStore::remove(const QString& key) {
    if (!open_) open();
    // A key that is not there counts as removed, and no save is tried.
    if (!values_.remove(key)) return true;
    return save(true);
}

bool KeyValueStore::save(bool removal) {
    // Each save carries the whole map, so one success also stores changes that failed to save
    // earlier.
    unsaved_ = !StoreFile::saveTexts(path_, values_, removal);
    return !unsaved_;
}

}  // namespace qb
