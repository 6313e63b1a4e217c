/*
 * Shows a player's picture with a control bar below it and keeps the two in step. Commands go from
 * the buttons and the slider to the player; the player's signals come back and set the icon, the
 * slider and the time, so the controls show what the player reports, not what was clicked. On an
 * error a message takes the place of picture and controls. Full screen is a second view on the
 * same player, deleted with the first one.
 */
#include "infrastructure/component/atom/video/video_view.h"

#include "infrastructure/component/atom/video/video_surface_module.h"
#include "platform/player.h"
#include "platform/video_unavailable_view.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Tenths of a second on the position slider.
constexpr int kTicks = 10;

// Stands for the picture of a player that draws none (tests).
class BlackArea : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

// Fractions are cut off and minutes run on past the hour: 75.9 gives 1:15 and 3700 gives 61:40. A
// negative time gives 0:00.
QString clock(double seconds) {
    const int s = qMax(0, int(seconds));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

enum class Glyph { Play, Pause, FullScreen };

// White marks that read on the black bar.
QIcon glyph(Glyph g) {
    // 40 pixels at ratio 2 make a 20 by 20 drawing area; the coordinates below and the icon size
    // in controlButton() count in those units.
    QPixmap pm(40, 40);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    switch (g) {
    case Glyph::Play: p.drawPolygon(QPolygonF{{6, 4}, {16, 10}, {6, 16}}); break;
    case Glyph::Pause:
        p.drawRect(QRectF(5, 4, 3.5, 12));
        p.drawRect(QRectF(11.5, 4, 3.5, 12));
        break;
    case Glyph::FullScreen: {
        p.setPen(QPen(Qt::white, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{{3, 8}, {3, 3}, {8, 3}});
        p.drawPolyline(QPolygonF{{12, 3}, {17, 3}, {17, 8}});
        p.drawPolyline(QPolygonF{{17, 12}, {17, 17}, {12, 17}});
        p.drawPolyline(QPolygonF{{8, 17}, {3, 17}, {3, 12}});
        break;
    }
    }
    return QIcon(pm);
}

QToolButton* controlButton(Glyph icon, const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(glyph(icon));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

VideoView::VideoView(qb::Player* player, QWidget* parent) : QWidget(parent), player_(player) {
    setObjectName(QStringLiteral("videoView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!player) {
        // The constructor ends here without a player, so the control pointers stay null;
        // showPosition() and openFullScreen() test player_ before they go on, and showFailed()
        // tests failed_.
        auto* missing = new qb::VideoUnavailableView;
        missing->setPalette(pal);
        column->addWidget(missing, 1);
        return;
    }
    QWidget* picture = nullptr;
    // Kept until the end of the constructor, because showFailed() does nothing before failed_
    // exists.
    bool noSurface = false;
    if (player->drawsWithOpenGL()) {
        // The callback is a plain function pointer, so the lambda captures nothing and gets the
        // view back as its argument. The cast holds because `this` is the receiver passed.
        picture = videomodule::makeSurface(player, this, [](QObject* view) { static_cast<VideoView*>(view)->showFailed(true); });
        noSurface = picture == nullptr;
    }
    if (!picture) picture = new BlackArea;
    picture->setObjectName(QStringLiteral("videoSurface"));
    column->addWidget(picture, 1);
    picture_ = picture;
    failed_ = new KitLabel(QStringLiteral("Failed to load video"));
    failed_->setObjectName(QStringLiteral("videoFailed"));
    failed_->setAlignment(Qt::AlignCenter);
    failed_->setWordWrap(true);
    failed_->setPalette(pal);
    failed_->hide();
    column->addWidget(failed_, 1);

    auto* controls = new QWidget;
    controls_ = controls;
    controls->setObjectName(QStringLiteral("videoControls"));
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    playPause_ = controlButton(Glyph::Play, "videoPlayPause", this);
    position_ = new QSlider(Qt::Horizontal);
    position_->setObjectName(QStringLiteral("videoPosition"));
    position_->setFocusPolicy(Qt::NoFocus);
    time_ = new KitLabel;
    time_->setObjectName(QStringLiteral("videoTime"));
    auto* full = controlButton(Glyph::FullScreen, "videoFullScreen", this);
    row->addWidget(playPause_);
    row->addWidget(position_, 1);
    row->addWidget(time_);
    row->addWidget(full);
    column->addWidget(controls);

    connect(playPause_, &QToolButton::clicked, this, [this] {
        if (!player_) return;
        if (player_->isPaused()) player_->play();
        else player_->pause();
    });
    connect(full, &QToolButton::clicked, this, [this] {
        if (isFullScreenCopy_) close();
        else openFullScreen();
    });
    // Seeks once, when the handle is let go, not at each step of the drag. A value of 125 seeks to
    // 12.5 seconds.
    connect(position_, &QSlider::sliderReleased, this, [this] {
        if (player_) player_->seek(double(position_->value()) / kTicks);
    });
    connect(player, &qb::Player::positionChanged, this, &VideoView::showPosition);
    connect(player, &qb::Player::durationChanged, this, [this] { showPosition(player_ ? player_->position() : 0); });
    connect(player, &qb::Player::pausedChanged, this, &VideoView::showPaused);
    connect(player, &qb::Player::errorOccurred, this, [this] { showFailed(true); });
    connect(player, &qb::Player::fileLoaded, this, [this] { showFailed(false); });
    // The signals tell of later changes only, so the present state is read once here; a
    // full-screen copy may open on a player that is already running.
    showPaused(player->isPaused());
    showPosition(player->position());
    // Without its module the picture cannot be drawn, as without an OpenGL video output.
    if (noSurface) showFailed(true);
}

VideoView::~VideoView() {
    // The full-screen window has no parent to delete it. If it was closed before, the QPointer is
    // null and the delete does nothing.
    delete fullScreen_.data();
}

void VideoView::showPosition(double seconds) {
    if (!player_) return;
    const double length = player_->duration();
    position_->setRange(0, int(length * kTicks));
    // During a drag the handle belongs to the user; setting it from the player would pull it away
    // and change the value that the release seeks to.
    if (!position_->isSliderDown()) position_->setValue(int(seconds * kTicks));
    time_->setText(clock(seconds) + QStringLiteral(" / ") + clock(length));
}

void VideoView::showFailed(bool failed) {
    if (!failed_) return;
    failed_->setVisible(failed);
    picture_->setVisible(!failed);
    controls_->setVisible(!failed);
}

void VideoView::showPaused(bool paused) {
    playPause_->setIcon(glyph(paused ? Glyph::Play : Glyph::Pause));
    playPause_->setProperty("playing", !paused);
}

void VideoView::openFullScreen() {
    // One copy at a time. Closing the window deletes it, which clears the QPointer, so full screen
    // can be opened again.
    if (fullScreen_ || !player_) return;
    fullScreen_ = new VideoView(player_);
    fullScreen_->isFullScreenCopy_ = true;
    fullScreen_->setObjectName(QStringLiteral("videoFullScreenWindow"));
    fullScreen_->setAttribute(Qt::WA_DeleteOnClose);
    fullScreen_->setWindowFlag(Qt::Window);
    // Placed over its screen first, for a desktop without a window manager to honour full screen.
    if (QScreen* screen = this->screen()) fullScreen_->setGeometry(screen->geometry());
    fullScreen_->showFullScreen();
}

void VideoView::keyPressEvent(QKeyEvent* e) {
    // Only the copy closes on Escape; an embedded view passes the key on, so that the window
    // around it can use it.
    if (isFullScreenCopy_ && e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
