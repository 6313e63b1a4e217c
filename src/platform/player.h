#pragma once
// What a video view needs of a player. The program's one implementation is the libmpv player
// (MediaPlayer); tests install a factory of their own, so views are tried without the library or
// OpenGL. A view never keeps the player alive: its owner (a card, a bubble) does.
#include "platform/video_frames.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QUrl;

namespace qb {

class Player : public QObject, public VideoFrames {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<Player>()>;

    // A new player, or null when none can be made (the view then shows
    // MediaLibrary::unavailableMessage()).
    static std::unique_ptr<Player> create();
    // Replaces how players are made (tests); an empty factory restores the libmpv player.
    static void setFactory(Factory factory);
    // The only addresses a player takes from the server: http and https with a host.
    static bool isWebAddress(const QUrl& url);

    // Starts the address if it is a web address; anything else stops what plays and is refused.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts an existing local file the user picked; false, and stopped, otherwise.
    virtual bool openLocalFile(const QString& path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(double seconds) = 0;
    virtual void setVolume(int percent) = 0;  // 0 to 100

    virtual bool isPaused() const = 0;
    virtual double position() const = 0;  // seconds
    virtual double duration() const = 0;  // seconds, 0 until known

    // Whether frames are drawn through the OpenGL calls of VideoFrames; a player without
    // pictures (tests) is shown as a black area.
    virtual bool drawsWithOpenGL() const { return true; }

signals:
    void fileLoaded();
    // The current file played to its end.
    void ended();
    // The current file could not be opened or played; `reason` is technical, for logs.
    void errorOccurred(const QString& reason);
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void pausedChanged(bool paused);
    // A new video frame waits to be drawn (VideoFrames::renderFrame).
    void frameReady();
    // Emitted first thing when the player goes, so a surface can detach with its context current.
    void closing();
};

}  // namespace qb
