/*
 * Logs player commands and applies them at once, without media or timers, so position moves only
 * through opening, seeking and advance. A factory installed for the lifetime of FakePlayers hands
 * out these players while the list keeps weak pointers to them.
 */
#include "fake_player.h"

#include <QUrl>

FakePlayer::FakePlayer() = default;

FakePlayer::~FakePlayer() { emit closing(); }

bool FakePlayer::openUrl(const QUrl& url) {
    commands << QStringLiteral("open ") + url.toString();
    position_ = 0;
    return isWebAddress(url);
}

bool FakePlayer::openLocalFile(const QString& path) {
    commands << QStringLiteral("openLocal ") + path;
    position_ = 0;
    return true;
}

void FakePlayer::play() {
    commands << QStringLiteral("play");
    paused_ = false;
    emit pausedChanged(false);
}

void FakePlayer::pause() {
    commands << QStringLiteral("pause");
    paused_ = true;
    emit pausedChanged(true);
}

void FakePlayer::seek(double seconds) {
    commands << QStringLiteral("seek %1").arg(seconds);
    position_ = seconds;
    emit positionChanged(seconds);
}

void FakePlayer::advance(double seconds, double length) {
    // Length goes out before position, so a position listener already sees the new duration.
    duration_ = length;
    emit durationChanged(length);
    position_ = seconds;
    emit positionChanged(seconds);
}

FakePlayers::FakePlayers() {
    qb::Player::setFactory([this] {
        auto p = std::make_unique<FakePlayer>();
        // The caller owns the player; the QPointer kept here turns null once it is deleted.
        players_.append(p.get());
        return std::unique_ptr<qb::Player>(std::move(p));
    });
}

FakePlayers::~FakePlayers() { qb::Player::setFactory({}); }

int FakePlayers::alive() const {
    int n = 0;
    for (const auto& p : players_) n += p ? 1 : 0;
    return n;
}
