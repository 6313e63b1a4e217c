/*
 * Makes players through one replaceable factory, with MediaPlayer as the default, and tells which
 * addresses count as web addresses.
 */
#include "platform/player.h"

#include "platform/media_player.h"

#include <QUrl>

namespace qb {

namespace {

Player::Factory& factory() {
    static Player::Factory f;
    return f;
}

}  // namespace

std::unique_ptr<Player> Player::create() {
    // An empty std::function tests false, so setFactory({}) brings the default back.
    if (factory()) return factory()();
    return MediaPlayer::create();
}

void Player::setFactory(Factory f) { factory() = std::move(f); }

bool Player::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace qb
