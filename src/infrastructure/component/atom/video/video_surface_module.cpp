/*
 * Gets a picture widget for a player from a separately loaded module and wires the player's
 * signals to it.
 */
#include "infrastructure/component/atom/video/video_surface_module.h"

#include "platform/player.h"
#include "platform/program_module.h"

#include <QWidget>

namespace videomodule {

QWidget* makeSurface(qb::Player* player, QObject* receiver, void (*failed)(QObject* receiver)) {
    // The static keeps the first lookup's result, null included, so a failed lookup is not
    // repeated.
    static const auto make =
        reinterpret_cast<qb::MakeVideoPicture>(qb::programModuleEntry("quorbit_video_surface", "quorbit_video_surface"));
    return make ? connectSurface(make, player, receiver, failed) : nullptr;
}

QWidget* connectSurface(qb::MakeVideoPicture make, qb::Player* player, QObject* receiver,
                        void (*failed)(QObject* receiver)) {
    qb::VideoPicture* picture = make(player, player, receiver, failed);
    QWidget* surface = picture->widget();
    // With the surface as context, the connection ends with the widget and the raw pointer is not
    // used after it.
    QObject::connect(player, &qb::Player::frameReady, surface, [picture] { picture->frameArrived(); });
    // The player goes: the surface detaches while its context can still be made current.
    QObject::connect(player, &qb::Player::closing, surface, [picture] { picture->release(); }, Qt::DirectConnection);
    return surface;
}

}  // namespace videomodule
