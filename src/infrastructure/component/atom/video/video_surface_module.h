#pragma once
// The OpenGL video surface, from its module (loaded at the first call, kept for the run).
#include "infrastructure/component/atom/video/video_picture.h"

class QObject;
class QWidget;
namespace qb { class Player; }

namespace videomodule {

// A surface drawing `player`'s frames, calling `failed(receiver)` when it cannot draw (no OpenGL
// video output); null when the module cannot be loaded.
QWidget* makeSurface(qb::Player* player, QObject* receiver, void (*failed)(QObject* receiver));
// The surface `make` gives, with the player's new frames and its closing connected to it.
QWidget* connectSurface(qb::MakeVideoPicture make, qb::Player* player, QObject* receiver,
                        void (*failed)(QObject* receiver));

}  // namespace videomodule
