#include "platform/object_box.h"

#include <QDataStream>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qb {

QByteArray encodeFields(const QMap<int, QVariant>& fields) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << fields;
    return out;
}

QMap<int, QVariant> decodeFields(const QByteArray& bytes) {
    QMap<int, QVariant> fields;
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_4);
    s >> fields;
    return fields;
}

ObjectBoxStore& ObjectBoxStore::instance() {
    static ObjectBoxStore s;
    return s;
}

bool ObjectBoxStore::init(const QString& directory) {
    close();
    QDir().mkpath(directory);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db.setDatabaseName(QDir(directory).filePath("objectbox.sqlite"));
    open_ = db.open();
    if (open_) {
        QSqlQuery q(db);
        // Write-ahead log: a cut-off write never damages what was committed before it.
        q.exec("PRAGMA journal_mode=WAL");
        q.exec("PRAGMA synchronous=FULL");
    }
    return open_;
}

void ObjectBoxStore::close() {
    boxes_.clear();
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
    open_ = false;
}

std::shared_ptr<BoxStorage> ObjectBoxStore::storageFor(const QString& name) {
    // Box names become table names; only letters and digits make it through.
    QString table = "box_" + QString(name).remove(QRegularExpression("[^A-Za-z0-9]"));
    QSqlQuery q(QSqlDatabase::database(connection_));
    if (!q.exec(QString("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, type INTEGER NOT NULL, payload BLOB NOT NULL, seq INTEGER)").arg(table)))
        return nullptr;
    return std::make_shared<BoxStorage>(connection_, table);
}

bool BoxStorage::put(const QString& key, int typeId, const QByteArray& payload) {
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    q.prepare(QString("INSERT INTO %1 (key, type, payload, seq) VALUES (?, ?, ?, "
                      "COALESCE((SELECT seq FROM %1 WHERE key = ?), (SELECT COALESCE(MAX(seq), 0) + 1 FROM %1))) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, payload = excluded.payload").arg(table_));
    q.addBindValue(key);
    q.addBindValue(typeId);
    q.addBindValue(payload);
    q.addBindValue(key);
    return q.exec();
}

std::optional<QByteArray> BoxStorage::get(const QString& key, int typeId) const {
    QSqlQuery q(QSqlDatabase::database(connection_));
    q.prepare(QString("SELECT payload FROM %1 WHERE key = ? AND type = ?").arg(table_));
    q.addBindValue(key);
    q.addBindValue(typeId);
    if (!q.exec() || !q.next()) return std::nullopt;
    return q.value(0).toByteArray();
}

QList<QPair<QString, QByteArray>> BoxStorage::all(int typeId) const {
    QList<QPair<QString, QByteArray>> out;
    QSqlQuery q(QSqlDatabase::database(connection_));
    q.prepare(QString("SELECT key, payload FROM %1 WHERE type = ? ORDER BY seq").arg(table_));
    q.addBindValue(typeId);
    if (!q.exec()) return out;
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toByteArray()});
    return out;
}

bool BoxStorage::remove(const QString& key) {
    QSqlQuery q(QSqlDatabase::database(connection_));
    q.prepare(QString("DELETE FROM %1 WHERE key = ?").arg(table_));
    q.addBindValue(key);
    return q.exec();
}

bool BoxStorage::clear() {
    QSqlQuery q(QSqlDatabase::database(connection_));
    return q.exec(QString("DELETE FROM %1").arg(table_));
}

int BoxStorage::count() const {
    QSqlQuery q(QSqlDatabase::database(connection_));
    if (!q.exec(QString("SELECT COUNT(*) FROM %1").arg(table_)) || !q.next()) return 0;
    return q.value(0).toInt();
}

}  // namespace qb
