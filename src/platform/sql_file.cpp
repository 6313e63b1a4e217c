#include "platform/sql_file.h"

#include "platform/program_module.h"

namespace qb {

std::shared_ptr<SqlFile> SqlFile::create(const QString& name) {
    using Make = SqlFile* (*)(const QString& name);
    static const auto make = reinterpret_cast<Make>(programModuleEntry("quorbit_sql", "quorbit_sql_file"));
    return make ? std::shared_ptr<SqlFile>(make(name)) : nullptr;
}

}  // namespace qb
