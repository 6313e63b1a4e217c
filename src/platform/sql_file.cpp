#include "platform/sql_file.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace qb {

namespace {
Q_LOGGING_CATEGORY(lcSql, "quorbit.sql")
using Make = SqlFile* (*)(const QString& name);
}  // namespace

std::shared_ptr<SqlFile> SqlFile::create(const QString& name) {
    // Beside the program (or the test), where the build puts it.
    static const Make make = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/libquorbit_sql"));
        const auto found = reinterpret_cast<Make>(module.resolve("quorbit_sql_file"));
        if (!found) qCWarning(lcSql) << "no database module:" << module.errorString();
        return found;
    }();
    return make ? std::shared_ptr<SqlFile>(make(name)) : nullptr;
}

}  // namespace qb
