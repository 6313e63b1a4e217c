#pragma once
// A player that plays nothing and draws no picture: it records its commands ("open <url>",
// "openLocal <path>", "play", "pause", "stop", "seek <seconds>") and keeps the paused flag and
// position as a real one would. FakePlayers installs it as the factory of every player made while
// it lives and counts them.
#include "platform/player.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class FakePlayer : public qb::Player {
    Q_OBJECT
public:
    FakePlayer();
    ~FakePlayer() override;

    QStringList commands;

    bool openUrl(const QUrl& url) override;
    bool openLocalFile(const QString& path) override;
    void play() override;
    void pause() override;
    void stop() override { commands << QStringLiteral("stop"); }
    void seek(double seconds) override;
    void setVolume(int) override {}

    bool isPaused() const override { return paused_; }
    double position() const override { return position_; }
    double duration() const override { return duration_; }
    bool drawsWithOpenGL() const override { return false; }
    bool attachOpenGL(GetProcAddress, void*) override { return false; }
    void renderFrame(int, int, int, bool) override {}
    void reportSwap() override {}
    void detachOpenGL() override {}

    // Plays on as far as `seconds` of a file `length` long (what a real one reports while playing).
    void advance(double seconds, double length = 30);

private:
    bool paused_ = false;
    double position_ = 0;
    double duration_ = 0;
};

class FakePlayers {
public:
    FakePlayers();
    ~FakePlayers();
    FakePlayers(const FakePlayers&) = delete;
    FakePlayers& operator=(const FakePlayers&) = delete;

    int made() const { return int(players_.size()); }
    // Made and not yet released.
    int alive() const;
    // The n-th player made, null once released.
    FakePlayer* at(int n) const { return n < players_.size() ? players_[n].data() : nullptr; }
    FakePlayer* last() const { return players_.isEmpty() ? nullptr : players_.last().data(); }

private:
    QList<QPointer<FakePlayer>> players_;
};
