#include "platform/program_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace qb {

namespace {
Q_LOGGING_CATEGORY(lcModule, "quorbit.module")
}  // namespace

QFunctionPointer programModuleEntry(const char* name, const char* symbol) {
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/lib") + QLatin1String(name));
    const QFunctionPointer entry = module.resolve(symbol);
    if (!entry) qCWarning(lcModule) << "no module" << name << ":" << module.errorString();
    return entry;
}

}  // namespace qb
