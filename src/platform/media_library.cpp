#include "platform/media_library.h"

#include "platform/mpv_api.h"

#include <clocale>

namespace qb {

namespace {
// The runtime the headers checked at configure time belong to (libmpv.so.2 on Linux).
QString installedLibrary() {
#ifdef Q_OS_WIN
    return QStringLiteral("libmpv-2");
#else
    return QStringLiteral("mpv");
#endif
}
}  // namespace

MediaLibrary::MediaLibrary(const QString& path) : api_(std::make_unique<MpvApi>()) {
    if (path.isEmpty())
        library_.setFileNameAndVersion(installedLibrary(), MPV_CLIENT_API_VERSION >> 16);
    else
        library_.setFileName(path);
}

// Never unloaded: the player's threads may outlive any one owner, and the process keeps it.
MediaLibrary::~MediaLibrary() = default;

MediaLibrary& MediaLibrary::instance() {
    static MediaLibrary library;
    return library;
}

QString MediaLibrary::unavailableMessage() {
    return QStringLiteral("The video player is not available.");
}

bool MediaLibrary::load() {
    if (status_ != Status::NotLoaded) return status_ == Status::Available;
    status_ = Status::Unavailable;
    if (!library_.load()) {
        error_ = library_.errorString();
        return false;
    }
#define QB_MPV_RESOLVE(name)                                                              \
    api_->name = reinterpret_cast<decltype(api_->name)>(library_.resolve(#name));        \
    if (!api_->name) {                                                                    \
        error_ = QStringLiteral("%1 lacks %2").arg(library_.fileName(), QStringLiteral(#name)); \
        return false;                                                                     \
    }
    QB_MPV_FUNCTIONS(QB_MPV_RESOLVE)
#undef QB_MPV_RESOLVE
    // Another major version has another binary interface than the headers we were built with.
    const unsigned long version = api_->mpv_client_api_version();
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        error_ = QStringLiteral("libmpv client API %1.%2, built for %3.x")
                     .arg(version >> 16).arg(version & 0xffff).arg(MPV_CLIENT_API_VERSION >> 16);
        return false;
    }
    status_ = Status::Available;
    error_.clear();
    return true;
}

bool initialiseMediaLibrary() {
    // libmpv refuses to start unless numbers are formatted the C way; setlocale is not
    // thread-safe, so this happens here, before any other thread runs, not at the first video.
    std::setlocale(LC_NUMERIC, "C");
    return MediaLibrary::instance().status() != MediaLibrary::Status::Unavailable;
}

}  // namespace qb
