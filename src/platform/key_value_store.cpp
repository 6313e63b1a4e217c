#include "platform/key_value_store.h"

#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace qb {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore s;
    return s;
}

bool KeyValueStore::open(const QString& path) {
    path_ = path.isEmpty() ? QDir(AppSettings::dataDir()).filePath("storage.json") : path;
    values_.clear();
    QFile f(path_);
    if (f.open(QIODevice::ReadOnly)) {
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.value().isString()) values_.insert(it.key(), it.value().toString());
    }
    open_ = true;
    return true;
}

std::optional<QString> KeyValueStore::read(const QString& key) const {
    auto it = values_.constFind(key);
    if (it == values_.constEnd()) return std::nullopt;
    return *it;
}

void KeyValueStore::write(const QString& key, const QString& value) {
    if (!open_) open();
    values_.insert(key, value);
    save();
}

void KeyValueStore::remove(const QString& key) {
    if (!open_) open();
    if (values_.remove(key)) save();
}

bool KeyValueStore::save() const {
    QJsonObject o;
    for (auto it = values_.begin(); it != values_.end(); ++it) o.insert(it.key(), it.value());
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return f.commit();
}

}  // namespace qb
