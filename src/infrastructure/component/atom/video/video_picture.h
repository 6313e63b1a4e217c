#pragma once
// What the program and the video surface's module hand each other. Header only and with no
// meta-object: the module links no symbol of the program, and the program none of the module.
#include "platform/video_frames.h"

class QObject;
class QWidget;

namespace qb {

// A surface the module made. The program connects its player's signals to it by type
// (video_surface_module.cpp); the surface draws through the player's VideoFrames.
class VideoPicture {
public:
    virtual QWidget* widget() = 0;
    // The player has a new frame: drawn at the next paint while the player draws here.
    virtual void frameArrived() = 0;
    // The player goes: it leaves this surface's context now, while it can still be made current.
    virtual void release() = 0;

protected:
    ~VideoPicture() = default;
};

// The module's one entry, "quorbit_video_surface": a surface drawing the frames of `player`
// (`frames` is the same object), calling `failed(receiver)` when the player cannot draw in it
// (no OpenGL video output).
using MakeVideoPicture = VideoPicture* (*)(QObject* player, VideoFrames* frames, QObject* receiver,
                                           void (*failed)(QObject* receiver));

}  // namespace qb
