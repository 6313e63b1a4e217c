#include "infrastructure/component/atom/avatar/network_avatar.h"

NetworkAvatar::NetworkAvatar(int size, QWidget* parent) : NetworkPicture(parent) {
    setObjectName(QStringLiteral("networkAvatar"));
    setFixedSize(size, size);
    setCircle(true);
    setFit(Fit::Cover);
    setFallbackSvg(QString::fromLatin1(kPersonEmptyIcon));
    // A list of avatars stays calm while they load: no progress circles.
    setShowsProgress(false);
}
