/*
 * Creates SQL files through the factory when one is set, otherwise through a function looked up in
 * a program module; without either, create() returns null.
 */
#include "platform/sql_file.h"

#include "platform/program_module.h"

namespace qb {

namespace {
SqlFile::Factory& sqlFactory() {
    static SqlFile::Factory f;
    return f;
}
}  // namespace

void SqlFile::setFactory(Factory factory) { sqlFactory() = std::move(factory); }

std::shared_ptr<SqlFile> SqlFile::create(const QString& name) {
    if (sqlFactory()) return sqlFactory()(name);
    using Make = SqlFile* (*)(const QString& name);
    // Looked up once, and a null result is remembered too.
    static const auto make = reinterpret_cast<Make>(programModuleEntry("quorbit_sql", "quorbit_sql_file"));
    return make ? std::shared_ptr<SqlFile>(make(name)) : nullptr;
}

}  // namespace qb
