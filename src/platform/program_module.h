#pragma once
// The program's own modules: libraries beside the program (or the test), which the build puts
// there, loaded at their first use and kept for the run, so the start maps neither them nor the
// Qt modules they link.
#include <QFunctionPointer>
#include <QString>

namespace qb {

// The file name of the module `name` on this platform ("libquorbit_sql.so" on Linux): the
// build's own prefix and suffix of a loadable module.
QString programModuleFile(const char* name);
// The entry `symbol` of the module `name` beside the program; null (and a warning in the log)
// when the module cannot be loaded or lacks it.
QFunctionPointer programModuleEntry(const char* name, const char* symbol);

}  // namespace qb
