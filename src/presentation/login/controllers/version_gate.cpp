#include "presentation/login/controllers/version_gate.h"

#include <QtNumeric>

namespace VersionGate {

std::optional<bool> sameVersion(const QStringList& remote, const QStringList& local) {
    if (remote.size() < 3 || local.size() < 3) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (remote[i] != local[i]) return false;
    return true;
}

std::optional<bool> mustExit(const QStringList& remote, const QStringList& local) {
    if (remote.size() < 3 || local.size() < 3) return std::nullopt;
    bool okRemote = false, okLocal = false;
    const qint64 r = remote[2].toLongLong(&okRemote, 10);
    const qint64 l = local[2].toLongLong(&okLocal, 10);
    if (!okRemote || !okLocal) return std::nullopt;
    qint64 diff = 0;
    // An overflow can only come from a huge positive or negative gap; its sign is what counts.
    const bool bigGap = qSubOverflow(r, l, &diff) ? r > l : diff >= 5;
    return bigGap || remote[1] != local[1] || remote[0] != local[0];
}

}  // namespace VersionGate
