#pragma once
// One libmpv player, set up safely once for every view that plays media. Addresses from the
// server play only over http and https; a local file plays only through openLocalFile, for a
// file the user picked. Events arrive as signals on the UI thread.
#include <QObject>
#include <QString>

#include <memory>

class QUrl;
struct mpv_handle;
struct mpv_render_context;

namespace qb {

class MediaLibrary;
struct MpvApi;

class MediaPlayer : public QObject {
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

    // Starts the address if it is an http or https URL with a host; anything else stops what
    // plays and is refused (false).
    bool openUrl(const QUrl& url);
    // Starts an existing local file; false, and stopped, when it is not a readable file.
    bool openLocalFile(const QString& path);
    void play();
    void pause();
    void stop();
    void seek(double seconds);
    void setVolume(int percent);  // 0 to 100

    bool isPaused() const { return paused_; }
    double position() const { return position_; }  // seconds
    double duration() const { return duration_; }  // seconds, 0 until known

    // What a video surface needs to draw through OpenGL. With its GL context current it
    // attaches once, draws a frame on each frameReady() into its framebuffer, and detaches
    // before that context goes away.
    using GetProcAddress = void* (*)(void* context, const char* name);
    bool attachOpenGL(GetProcAddress getProcAddress, void* context);
    void renderFrame(int framebuffer, int width, int height, bool flipY = true);
    void reportSwap();
    void detachOpenGL();

signals:
    void fileLoaded();
    // The current file played to its end.
    void ended();
    // The current file could not be opened or played; `reason` is technical, for logs.
    void errorOccurred(const QString& reason);
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void pausedChanged(bool paused);
    // A new video frame waits to be drawn.
    void frameReady();

private:
    MediaPlayer(const MpvApi* api, mpv_handle* handle);
    void load(const QByteArray& target);
    void setFlag(const char* name, bool value);
    // Hands libmpv's queued events on as signals; queued here by libmpv's wake-up call.
    Q_INVOKABLE void drainEvents();

    const MpvApi* api_;
    mpv_handle* handle_;
    mpv_render_context* render_ = nullptr;
    bool paused_ = false;
    double position_ = 0;
    double duration_ = 0;
};

}  // namespace qb
