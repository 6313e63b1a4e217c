/*
 * Finds functions in modules that lie in the application's own directory, building the file name
 * from the build's prefix and suffix.
 */
#include "platform/program_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

// Given by the build (CMake's prefix and suffix of a module library).
#if !defined(QUORBIT_MODULE_PREFIX) || !defined(QUORBIT_MODULE_SUFFIX)
#error "the build defines QUORBIT_MODULE_PREFIX and QUORBIT_MODULE_SUFFIX for this file"
#endif

namespace qb {

namespace {
Q_LOGGING_CATEGORY(lcModule, "quorbit.module")
}  // namespace

QString programModuleFile(const char* name) {
    return QStringLiteral(QUORBIT_MODULE_PREFIX) + QLatin1String(name) + QStringLiteral(QUORBIT_MODULE_SUFFIX);
}

QFunctionPointer programModuleEntry(const char* name, const char* symbol) {
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') + programModuleFile(name));
    // resolve loads the library if needed. QLibrary's destructor does not unload it, so the
    // returned pointer stays valid after `module` goes out of scope.
    const QFunctionPointer entry = module.resolve(symbol);
    if (!entry) qCWarning(lcModule) << "no module" << name << ":" << module.errorString();
    return entry;
}

}  // namespace qb
