#pragma once
// One SQLite file, through Qt Sql in a module of its own (libquorbit_sql.so beside the program),
// loaded at the first use of a box, so the start maps neither it nor Qt Sql.
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace qb {

class SqlFile {
public:
    virtual ~SqlFile() = default;
    // Opens (or makes) the file; false when it cannot be opened or is no sound database.
    virtual bool open(const QString& path) = 0;
    virtual void close() = 0;
    // Runs one statement with `values` bound in order; `rows` receives the rows it gives.
    virtual bool exec(const QString& statement, const QVariantList& values = {},
                      QList<QVariantList>* rows = nullptr) = 0;

    // A new file on connection `name`, or null when the module cannot be loaded.
    static std::shared_ptr<SqlFile> create(const QString& name);
    // Replaces how files are made (tests: a module that cannot be loaded); an empty factory
    // restores the module's.
    using Factory = std::function<std::shared_ptr<SqlFile>(const QString& name)>;
    static void setFactory(Factory factory);
};

}  // namespace qb
