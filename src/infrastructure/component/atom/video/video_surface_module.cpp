#include "infrastructure/component/atom/video/video_surface_module.h"

#include "platform/program_module.h"

namespace videomodule {

QWidget* makeSurface(qb::Player* player, QObject* receiver, void (*failed)(QObject* receiver)) {
    using Make = QWidget* (*)(qb::Player*, QObject*, void (*)(QObject*));
    static const auto make = reinterpret_cast<Make>(qb::programModuleEntry("quorbit_video_surface", "quorbit_video_surface"));
    return make ? make(player, receiver, failed) : nullptr;
}

}  // namespace videomodule
