#pragma once
// Draws a player's frames through OpenGL, fitted inside a black area. Several surfaces may show
// one player (a bubble and its dialog, a window and its full-screen copy): the player draws into
// one at a time, the newest; an older one stays black until the newer ones are gone.
//
// The surface and Qt's OpenGL modules live in a module of their own, loaded at the first video
// (video_surface_module.h), so the start maps none of them. It knows the player as a QObject
// and its VideoFrames only (video_picture.h): the module uses no symbol of the program.
#include <QOpenGLWidget>
#include <QPointer>

#include "infrastructure/component/atom/video/video_picture.h"

class VideoSurface : public QOpenGLWidget, public qb::VideoPicture {
    Q_OBJECT
public:
    VideoSurface(QObject* player, qb::VideoFrames* frames, QWidget* parent = nullptr);
    ~VideoSurface() override;

    // Whether the player draws into this surface now.
    bool isDrawing() const { return attached_; }

    QWidget* widget() override { return this; }
    void frameArrived() override;
    // Detaches the player from this surface's context (made current here).
    void release() override;

signals:
    // The player could not draw here (no OpenGL video output): the surface stays black.
    void cannotDraw();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    QPointer<QObject> player_;
    qb::VideoFrames* frames_;  // the player's, valid while player_ lives
    bool attached_ = false;
};
