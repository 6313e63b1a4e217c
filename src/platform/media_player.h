#pragma once
// One libmpv player, set up safely once for every view that plays media. Addresses from the
// server play only over http and https; a local file plays only through openLocalFile, for a
// file the user picked. Events arrive as signals on the UI thread.
#include "platform/player.h"

#include <QString>

#include <memory>

class QUrl;
struct mpv_handle;
struct mpv_render_context;

namespace qb {

class MediaLibrary;
struct MpvApi;

class MediaPlayer : public Player {
    Q_OBJECT
public:
    struct Options {
        // "libmpv" draws only through the render functions below (no window of its own);
        // tests use "null".
        QString videoOutput = QStringLiteral("libmpv");
        QString audioOutput;  // empty: the system's default
    };

    // Loads the library on first use; null when it cannot be loaded or the player not started
    // (the view then shows MediaLibrary::unavailableMessage()).
    static std::unique_ptr<MediaPlayer> create(MediaLibrary& library, const Options& options);
    static std::unique_ptr<MediaPlayer> create();
    ~MediaPlayer() override;

    bool openUrl(const QUrl& url) override;
    bool openLocalFile(const QString& path) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    void setVolume(int percent) override;

    bool isPaused() const override { return paused_; }
    double position() const override { return position_; }
    double duration() const override { return duration_; }

    bool attachOpenGL(GetProcAddress getProcAddress, void* context) override;
    void renderFrame(int framebuffer, int width, int height, bool flipY = true) override;
    void reportSwap() override;
    void detachOpenGL() override;

private:
    MediaPlayer(const MpvApi* api, mpv_handle* handle);
    void load(const QByteArray& target);
    void setFlag(const char* name, bool value);
    // Hands libmpv's queued events on as signals; queued here by libmpv's wake-up call.
    Q_INVOKABLE void drainEvents();

    const MpvApi* api_;
    mpv_handle* handle_;
    mpv_render_context* render_ = nullptr;
    bool hadRenderer_ = false;
    QByteArray target_;  // what plays, for a renderer that takes over
    bool paused_ = false;
    double position_ = 0;
    double duration_ = 0;
};

}  // namespace qb
