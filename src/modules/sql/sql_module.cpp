// The SQLite file on Qt Sql: the module's one entry makes it. Uses no symbol of the program (the
// module is linked with -z defs).
#include "platform/sql_file.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class QtSqlFile final : public qb::SqlFile {
public:
    // Closed by its owner; at the end of the run Qt Sql's own registry may already be gone.
    explicit QtSqlFile(QString name) : name_(std::move(name)) {}

    bool open(const QString& path) override {
        close();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        if (!db.open()) return false;
        QSqlQuery q(db);
        // A file that is no database, or whose pages or indexes disagree, answers anything but "ok".
        return q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() &&
               q.value(0).toString() == QLatin1String("ok");
    }

    void close() override {
        if (!QSqlDatabase::contains(name_)) return;
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    bool exec(const QString& statement, const QVariantList& values, QList<QVariantList>* rows) override {
        QSqlQuery q(QSqlDatabase::database(name_));
        if (values.isEmpty()) {
            if (!q.exec(statement)) return false;
        } else {
            if (!q.prepare(statement)) return false;
            for (const QVariant& v : values) q.addBindValue(v);
            if (!q.exec()) return false;
        }
        if (!rows) return true;
        while (q.next()) {
            QVariantList row;
            const int columns = q.record().count();
            for (int i = 0; i < columns; ++i) row.append(q.value(i));
            rows->append(std::move(row));
        }
        return true;
    }

private:
    QString name_;
};

}  // namespace

extern "C" Q_DECL_EXPORT qb::SqlFile* quorbit_sql_file(const QString& name) {
    return new QtSqlFile(name);
}
