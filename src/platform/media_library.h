#pragma once
// libmpv is loaded at the first video, not at start-up: with its media libraries it is most of
// what the dynamic loader would otherwise map before the login page, which plays nothing.
#include <QLibrary>
#include <QString>

#include <memory>

namespace qb {

struct MpvApi;

class MediaLibrary {
public:
    enum class Status { NotLoaded, Available, Unavailable };

    // `path` is a file or a library name as QLibrary takes it; empty means the installed runtime.
    explicit MediaLibrary(const QString& path = QString());
    ~MediaLibrary();
    MediaLibrary(const MediaLibrary&) = delete;
    MediaLibrary& operator=(const MediaLibrary&) = delete;

    // The program's one library, the installed runtime.
    static MediaLibrary& instance();
    // What a view shows in place of a video when the library cannot be loaded.
    static QString unavailableMessage();

    // Maps the library and resolves the functions the player uses; tried once, the outcome kept.
    bool load();
    Status status() const { return status_; }
    // Why the load failed ("" otherwise), for logs.
    QString errorString() const { return error_; }
    QString path() const { return library_.fileName(); }
    // The resolved functions; null unless the status is Available.
    const MpvApi* api() const { return status_ == Status::Available ? api_.get() : nullptr; }

private:
    QLibrary library_;
    std::unique_ptr<MpvApi> api_;
    Status status_ = Status::NotLoaded;
    QString error_;
};

// The start-up step: sets the C numeric locale, which libmpv requires and which must happen
// before other threads exist, and records the library to load at the first video.
bool initialiseMediaLibrary();

}  // namespace qb
