#include "infrastructure/component/atom/video/video_surface_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace videomodule {

namespace {
Q_LOGGING_CATEGORY(lcVideo, "quorbit.video")

using Make = QWidget* (*)(qb::Player*, QObject*, void (*)(QObject*));

Make resolve() {
    // Beside the program (or the test), where the build puts it.
    static const Make make = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/libquorbit_video_surface"));
        const auto found = reinterpret_cast<Make>(module.resolve("quorbit_video_surface"));
        if (!found) qCWarning(lcVideo) << "no video surface:" << module.errorString();
        return found;
    }();
    return make;
}
}  // namespace

QWidget* makeSurface(qb::Player* player, QObject* receiver, void (*failed)(QObject* receiver)) {
    const Make make = resolve();
    return make ? make(player, receiver, failed) : nullptr;
}

}  // namespace videomodule
