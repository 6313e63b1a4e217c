#pragma once
// A video on a player with its controls: the picture fitted on black, then play/pause, the
// position, the time and full screen. Without a player (the media library is missing) it shows
// the "not available" message; a video the player cannot open or show (an address that does not
// answer, an unreadable file, no video output) shows "Failed to load video" in its place until
// the player loads another file. The view never owns the player; closing the window it is in is
// its owner's business (which pauses the player).
#include <QPointer>

#include "platform/player.h"
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

class VideoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(qb::Player* player, QWidget* parent = nullptr);
    ~VideoView() override;

    qb::Player* player() const { return player_; }
    // A window over the whole screen on the same player; its own button or Escape closes it.
    void openFullScreen();
    QWidget* fullScreenWindow() const { return fullScreen_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showPosition(double seconds);
    void showPaused(bool paused);
    void showFailed(bool failed);

    QPointer<qb::Player> player_;
    QToolButton* playPause_ = nullptr;
    QSlider* position_ = nullptr;
    QLabel* time_ = nullptr;
    QWidget* picture_ = nullptr;
    QWidget* controls_ = nullptr;
    QLabel* failed_ = nullptr;
    QPointer<VideoView> fullScreen_;
    bool isFullScreenCopy_ = false;
};
