#pragma once
// The program's own modules: libraries beside the program (or the test), which the build puts
// there, loaded at their first use and kept for the run, so the start maps neither them nor the
// Qt modules they link.
#include <QFunctionPointer>

namespace qb {

// The entry `symbol` of the module `lib<name>.so` beside the program; null (and a warning in the
// log) when the module cannot be loaded or lacks it.
QFunctionPointer programModuleEntry(const char* name, const char* symbol);

}  // namespace qb
