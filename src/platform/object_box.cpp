/*
 * Turns a record's numbered fields into CBOR bytes and keeps them as rows of one SQLite file, in a
 * table named after the box. A write goes from the typed box through encodeFields to
 * BoxStorage::put; a read comes back through get or all and decodeFields, and a row that does not
 * decode is logged and skipped. The file is opened by init, either directly or at the first use of
 * a box after initOnFirstUse. The storages handed out share the store's one SqlFile object.
 */
#include "platform/object_box.h"

#include "platform/alerts.h"
#include "platform/sql_file.h"
#include "platform/store_file.h"

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace qb {

namespace {
Q_LOGGING_CATEGORY(lcBox, "quorbit.objectbox")

QCborValue toCbor(const FieldValue& v) {
    return std::visit([](const auto& x) -> QCborValue {
        using V = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<V, std::monostate>) return QCborValue(nullptr);
        // Kept in UTC, so the stored text always carries its zone and names one moment.
        else if constexpr (std::is_same_v<V, QDateTime>) return x.isValid() ? QCborValue(x.toUTC()) : QCborValue(nullptr);
        else return QCborValue(x);
    }, v);
}

// An empty optional means the value is of no known kind; a stored null is readable and gives an
// empty FieldValue. A typed read of that field then finds nothing, which is also how an invalid
// date comes back.
std::optional<FieldValue> fromCbor(const QCborValue& v) {
    if (v.isNull()) return FieldValue{};
    if (v.isString()) return FieldValue{v.toString()};
    if (v.isBool()) return FieldValue{v.toBool()};
    if (v.isInteger()) return FieldValue{qint64(v.toInteger())};
    if (v.isDouble()) return FieldValue{v.toDouble()};
    if (v.isDateTime()) {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return std::nullopt;
        return FieldValue{dt.toLocalTime()};
    }
    return std::nullopt;
}
}  // namespace

QByteArray encodeFields(const FieldMap& fields) {
    QCborMap map;
    for (const auto& [number, value] : fields) map.insert(qint64(number), toCbor(value));
    return map.toCborValue().toCbor();
}

std::optional<FieldMap> decodeFields(const QByteArray& bytes) {
    QCborParserError error{};
    const QCborValue root = QCborValue::fromCbor(bytes, &error);
    if (error.error != QCborError::NoError || !root.isMap()) return std::nullopt;
    FieldMap fields;
    const QCborMap map = root.toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QCborValue key = it.key();
        // One bad key or value rejects the whole row, so a record is never read half. Field
        // numbers must lie in 0 to 65535: a row with field 65536 is unreadable.
        if (!key.isInteger() || key.toInteger() < 0 || key.toInteger() > 0xffff) return std::nullopt;
        auto value = fromCbor(it.value());
        if (!value) return std::nullopt;
        fields[int(key.toInteger())] = std::move(*value);
    }
    return fields;
}

void logUnreadableRow(const QString& table, const QString& key) {
    qCWarning(lcBox, "A stored record of %s does not read and is skipped (key %s)", qPrintable(table),
              qPrintable(key.left(64)));
}

ObjectBoxStore& ObjectBoxStore::instance() {
    static ObjectBoxStore s;
    return s;
}

void ObjectBoxStore::initOnFirstUse(const QString& directory) {
    // close also forgets the boxes registered with openBoxOnFirstUse, so register them after this
    // call. It clears the pending folder too, hence the assignment comes second.
    close();
    pendingDirectory_ = directory;
}

bool ObjectBoxStore::init(const QString& directory) {
    // Cleared before opening, so a failed open is not tried again at each box call. The pending
    // boxes stay, because box still has to open them after this returns.
    pendingDirectory_.clear();
    closeFile();
    // Its tasks are the user's: a folder made here is the owner's alone, like the data folder.
    StoreFile::makeOwnerOnlyFolder(directory);
    const QString file = QDir(directory).filePath("objectbox.sqlite");
    open_ = openFile(file);
    if (!file_) {
        // No SQL module, so no file can be read: the one there is no damaged file and stays, and
        // the user learns that nothing is kept rather than losing it unseen.
        Alerts::instance().failed(kLocalStoreUnavailable);
        return false;
    }
    if (!open_ && QFile::exists(file)) {
        // A damaged store is kept for whoever wants to look at it; the program goes on with a new one.
        closeFile();
        const QString aside = StoreFile::keepAside(file, "fails the integrity check");
        for (const char* suffix : {"-wal", "-shm"})
            if (QFile::exists(file + suffix)) QFile::rename(file + suffix, aside + suffix);
        // closeFile has set open_ to false, so without a name for the moved file no new store is
        // opened and init returns false.
        if (!aside.isEmpty()) open_ = openFile(file);
    }
    if (open_) {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Write-ahead log: a cut-off write never damages what was committed before it.
        file_->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // In WAL mode FULL syncs the log at each commit, so a committed write also survives a
        // power cut. Unlike the journal mode, this setting is not stored in the file and is needed
        // at each opening.
        file_->exec(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    return open_;
}

bool ObjectBoxStore::openFile(const QString& file) {
    if (!file_) file_ = SqlFile::create(QStringLiteral("qb-object-box"));
    return file_ && file_->open(file);
}

void ObjectBoxStore::close() {
    pendingDirectory_.clear();
    pendingBoxes_.clear();
    closeFile();
    file_.reset();
}

void ObjectBoxStore::closeFile() {
    // Only the store's own references go; a box a caller still holds keeps its storage and the
    // SqlFile object alive.
    boxes_.clear();
    if (file_) file_->close();
    open_ = false;
}

std::shared_ptr<BoxStorage> ObjectBoxStore::storageFor(const QString& name) {
    // Box names become table names; only letters and digits make it through.
    QString table = "box_" + QString(name).remove(QRegularExpression("[^A-Za-z0-9]"));
    if (!file_->exec(QString("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, type INTEGER NOT NULL, payload BLOB NOT NULL, seq INTEGER)").arg(table)))
        return nullptr;
    return std::make_shared<BoxStorage>(file_, table);
}

bool BoxStorage::put(const QString& key, int typeId, const QByteArray& payload) {
    // A new key gets the highest seq plus one; an existing key keeps its own, so an update does
    // not move the record. With a, b, c at 1, 2, 3, writing a again leaves it at 1 and a new d
    // gets 4.
    return file_->exec(QString("INSERT INTO %1 (key, type, payload, seq) VALUES (?, ?, ?, "
                               "COALESCE((SELECT seq FROM %1 WHERE key = ?), (SELECT COALESCE(MAX(seq), 0) + 1 FROM %1))) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, payload = excluded.payload").arg(table_),
                       {key, typeId, payload, key});
}

std::optional<QByteArray> BoxStorage::get(const QString& key, int typeId) const {
    QList<QVariantList> rows;
    // A row stored under this key with another type id counts as absent, and so does a failed
    // query.
    if (!file_->exec(QString("SELECT payload FROM %1 WHERE key = ? AND type = ?").arg(table_), {key, typeId}, &rows) ||
        rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toByteArray();
}

QList<QPair<QString, QByteArray>> BoxStorage::all(int typeId) const {
    QList<QPair<QString, QByteArray>> out;
    QList<QVariantList> rows;
    if (!file_->exec(QString("SELECT key, payload FROM %1 WHERE type = ? ORDER BY seq").arg(table_), {typeId}, &rows))
        return out;
    for (const QVariantList& row : rows) out.append({row.value(0).toString(), row.value(1).toByteArray()});
    return out;
}

bool BoxStorage::remove(const QString& key) {
    return file_->exec(QString("DELETE FROM %1 WHERE key = ?").arg(table_), {key});
}

bool BoxStorage::clear() {
    return file_->exec(QString("DELETE FROM %1").arg(table_));
}

int BoxStorage::count() const {
    QList<QVariantList> rows;
    // Counts rows of every type and unreadable ones too, so the result can exceed the number of
    // values a box returns: five rows with one unreadable give 5 here and four values.
    if (!file_->exec(QString("SELECT COUNT(*) FROM %1").arg(table_), {}, &rows) || rows.isEmpty()) return 0;
    return rows.first().value(0).toInt();
}

}  // namespace qb
