/*
 * Drives one libmpv handle through the function table that the media library resolves, and turns
 * libmpv's events into Qt signals. create() loads the library, applies the options and starts the
 * player before it builds the object, so a MediaPlayer always holds a started handle. Commands go
 * straight to libmpv; news comes back as a wake-up that queues drainEvents(), which refreshes the
 * cached position, duration and pause state. The last target and position are also what lets a new
 * renderer resume the file.
 */
#include "platform/media_player.h"

#include "platform/media_library.h"
#include "platform/mpv_api.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <utility>

namespace qb {

namespace {

// libmpv hands these ids back in reply_userdata. drainEvents() needs them to tell the position
// from the duration, since both arrive as doubles.
enum Observed : uint64_t { kTimePos = 1, kDuration, kPause };

// Set before the player starts. Those marked required make it safe to hand it an address from
// the server; a player that does not accept them is not started.
struct Setting {
    const char* name;
    const char* value;
    bool required;
};
constexpr Setting kSafeSettings[] = {
    {"config", "no", true},           // no user configuration files
    {"load-scripts", "no", true},     // no user scripts
    {"ytdl", "no", true},             // never hand an address to the stream-site helper program
    {"tls-verify", "yes", true},      // https media is checked against the system's certificates
    {"load-unsafe-playlists", "no", true},
    {"input-default-bindings", "no", false},
    {"input-vo-keyboard", "no", false},
    {"osc", "no", false},
    {"load-stats-overlay", "no", false},
    {"load-osd-console", "no", false},
    {"load-auto-profiles", "no", false},
    {"terminal", "no", false},
    {"keep-open", "no", false},       // the end of a file is reported as its end
    {"idle", "yes", false},
};

// The method is called by its name as a string, so drainEvents() must stay invokable and keep that
// name.
void wakeUp(void* player) {
    // Called on a libmpv thread; the queued call is dropped if the player is gone by then.
    QMetaObject::invokeMethod(static_cast<MediaPlayer*>(player), "drainEvents", Qt::QueuedConnection);
}

}  // namespace

std::unique_ptr<MediaPlayer> MediaPlayer::create() {
    return create(MediaLibrary::instance(), Options{});
}

// Each failure gives null. Once the handle exists, a failing path must also destroy it here,
// because no object owns it yet.
std::unique_ptr<MediaPlayer> MediaPlayer::create(MediaLibrary& library, const Options& options) {
    if (!library.load()) {
        qWarning().noquote() << "media: library not loaded:" << library.errorString();
        return nullptr;
    }
    const MpvApi* api = library.api();
    mpv_handle* handle = api->mpv_create();
    if (!handle) {
        qWarning() << "media: the player could not be created";
        return nullptr;
    }
    bool safe = true;
    // The loop goes on after a refusal, so the log names each required setting that was refused.
    // An optional one that the library does not know is passed over in silence.
    for (const Setting& s : kSafeSettings) {
        if (api->mpv_set_option_string(handle, s.name, s.value) < 0 && s.required) {
            qWarning() << "media: the player refused" << s.name;
            safe = false;
        }
    }
    if (!options.videoOutput.isEmpty())
        api->mpv_set_option_string(handle, "vo", options.videoOutput.toUtf8().constData());
    if (!options.audioOutput.isEmpty())
        api->mpv_set_option_string(handle, "ao", options.audioOutput.toUtf8().constData());
    // When a required setting was refused, the short circuit skips mpv_initialize, so the player
    // never starts without it.
    if (!safe || api->mpv_initialize(handle) < 0) {
        api->mpv_terminate_destroy(handle);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<MediaPlayer>(new MediaPlayer(api, handle));
}

// The formats asked for here fix the types drainEvents() casts the event data to: double for the
// two times, int for the flag. Change both places together.
MediaPlayer::MediaPlayer(const MpvApi* api, mpv_handle* handle) : api_(api), handle_(handle) {
    api_->mpv_observe_property(handle_, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    api_->mpv_observe_property(handle_, kDuration, "duration", MPV_FORMAT_DOUBLE);
    api_->mpv_observe_property(handle_, kPause, "pause", MPV_FORMAT_FLAG);
    api_->mpv_set_wakeup_callback(handle_, wakeUp, this);
}

// closing() goes out first, while the renderer and the handle still exist for its listeners. The
// renderer must be freed before the handle it was created on, and the callback is cleared so that
// no further wake-up is aimed at this object.
MediaPlayer::~MediaPlayer() {
    emit closing();
    detachOpenGL();
    api_->mpv_set_wakeup_callback(handle_, nullptr, nullptr);
    api_->mpv_terminate_destroy(handle_);
}

// A refused address also stops what was playing. True means only that the load was handed over; a
// file that then fails to play is reported later through errorOccurred().
bool MediaPlayer::openUrl(const QUrl& url) {
    if (!isWebAddress(url)) {
        stop();
        return false;
    }
    load(url.toEncoded());
    return true;
}

bool MediaPlayer::openLocalFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable()) {
        stop();
        return false;
    }
    // An absolute path is never taken for an address or a protocol by the player.
    load(info.absoluteFilePath().toUtf8());
    return true;
}

// The target is remembered because attachOpenGL() may have to load it again. libmpv finds the end
// of the command by the closing nullptr.
void MediaPlayer::load(const QByteArray& target) {
    target_ = target;
    const char* command[] = {"loadfile", target.constData(), "replace", nullptr};
    api_->mpv_command(handle_, command);
}

void MediaPlayer::stop() {
    // Without this, a renderer attached later would start the stopped file again.
    target_.clear();
    const char* command[] = {"stop", nullptr};
    api_->mpv_command(handle_, command);
}

void MediaPlayer::play() { setFlag("pause", false); }
void MediaPlayer::pause() { setFlag("pause", true); }

// paused_ is left alone here. It changes when libmpv reports the property back, so isPaused() can
// lag behind play() and pause().
void MediaPlayer::setFlag(const char* name, bool value) {
    int flag = value ? 1 : 0;
    api_->mpv_set_property(handle_, name, MPV_FORMAT_FLAG, &flag);
}

void MediaPlayer::seek(double seconds) {
    // seek(-5) goes to 0. position() follows once the player reports the new time.
    double at = qMax(0.0, seconds);
    api_->mpv_set_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &at);
}

void MediaPlayer::setVolume(int percent) {
    double volume = qBound(0, percent, 100);
    api_->mpv_set_property(handle_, "volume", MPV_FORMAT_DOUBLE, &volume);
}

// Returns true at once while a renderer is attached. Otherwise libmpv looks up its OpenGL
// functions during the creation call, so the OpenGL context has to be current here.
bool MediaPlayer::attachOpenGL(GetProcAddress getProcAddress, void* context) {
    if (render_) return true;
    mpv_opengl_init_params gl{};
    gl.get_proc_address = getProcAddress;
    gl.get_proc_address_ctx = context;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (api_->mpv_render_context_create(&render_, handle_, params) < 0) {
        // The other methods take any non-null pointer for a live renderer, so a failed creation
        // must leave null.
        render_ = nullptr;
        return false;
    }
    api_->mpv_render_context_set_update_callback(
        render_,
        [](void* player) {
            QMetaObject::invokeMethod(static_cast<MediaPlayer*>(player), "frameReady", Qt::QueuedConnection);
        },
        this);
    // Freeing a renderer switches the video off for good; a new one takes the file up again
    // where playback stood, in the same paused or playing state.
    if (std::exchange(hadRenderer_, true) && !target_.isEmpty()) {
        // The first renderer skips this block, because hadRenderer_ was still false. At position
        // 83.5 the option becomes "start=83.500".
        const QByteArray start = "start=" + QByteArray::number(position_, 'f', 3);
        const char* command[] = {"loadfile", target_.constData(), "replace", start.constData(), nullptr};
        api_->mpv_command(handle_, command);
    }
    return true;
}

void MediaPlayer::renderFrame(int framebuffer, int width, int height, bool flipY) {
    if (!render_) return;
    mpv_opengl_fbo fbo{framebuffer, width, height, 0};
    int flip = flipY ? 1 : 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    api_->mpv_render_context_render(render_, params);
}

// To be called after the buffers are swapped: libmpv uses the moment for its frame timing.
void MediaPlayer::reportSwap() {
    if (render_) api_->mpv_render_context_report_swap(render_);
}

// A repeated call does nothing, so the destructor can run it whether or not a view has detached
// already.
void MediaPlayer::detachOpenGL() {
    if (!render_) return;
    // Waits for the player's side; afterwards no frame callback arrives.
    api_->mpv_render_context_free(render_);
    render_ = nullptr;
}

// A slot may delete the player during one of the emits. The guarded pointer then turns null and
// ends the loop, and this works only while no branch touches a member after its emit.
void MediaPlayer::drainEvents() {
    QPointer<MediaPlayer> self(this);
    while (self) {
        // The zero timeout returns at once. One wake-up can stand for several events, so the loop
        // reads until the queue is empty; the event's memory is valid only until the next call.
        const mpv_event* event = api_->mpv_wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            emit fileLoaded();
            break;
        case MPV_EVENT_END_FILE: {
            // An end caused by stop() or by loading another file has a different reason and raises
            // no signal.
            const auto* end = static_cast<const mpv_event_end_file*>(event->data);
            if (end->reason == MPV_END_FILE_REASON_EOF)
                emit ended();
            else if (end->reason == MPV_END_FILE_REASON_ERROR)
                emit errorOccurred(QString::fromUtf8(api_->mpv_error_string(end->error)));
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* p = static_cast<const mpv_event_property*>(event->data);
            // A property without a value arrives with another format and no data to read, so the
            // format is checked before each cast. The cached value then stays as it was.
            if (event->reply_userdata == kPause && p->format == MPV_FORMAT_FLAG) {
                paused_ = *static_cast<const int*>(p->data) != 0;
                emit pausedChanged(paused_);
            } else if (p->format == MPV_FORMAT_DOUBLE) {
                const double v = *static_cast<const double*>(p->data);
                if (event->reply_userdata == kTimePos) {
                    position_ = v;
                    emit positionChanged(v);
                } else if (event->reply_userdata == kDuration) {
                    duration_ = v;
                    emit durationChanged(v);
                }
            }
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace qb
