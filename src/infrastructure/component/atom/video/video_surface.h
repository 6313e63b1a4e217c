#pragma once
// Draws a player's frames through OpenGL, fitted inside a black area. Several surfaces may show
// one player (a bubble and its dialog, a window and its full-screen copy): the player draws into
// one at a time, the newest; an older one stays black until the newer ones are gone.
//
// The surface and Qt's OpenGL modules live in a module of their own, loaded at the first video
// (video_surface_module.h), so the start maps none of them. It reaches the player through its
// virtual functions and meta-object only: the module uses no symbol of the program.
#include <QOpenGLWidget>
#include <QPointer>

#include "platform/player.h"


class VideoSurface : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit VideoSurface(qb::Player* player, QWidget* parent = nullptr);
    ~VideoSurface() override;

    qb::Player* player() const { return player_; }
    // Whether the player draws into this surface now.
    bool isDrawing() const { return attached_; }

signals:
    // The player could not draw here (no OpenGL video output): the surface stays black.
    void cannotDraw();

protected:
    void initializeGL() override;
    void paintGL() override;

private slots:
    void frameArrived();
    // Detaches the player from this surface's context (made current here).
    void release();

private:
    QPointer<qb::Player> player_;
    bool attached_ = false;
};
