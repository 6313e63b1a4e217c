/*
 * Publishes one size and orientation for the interface, taken from the attached window and capped
 * by its screen. Window events reach eventFilter(), screen events arrive through two connections
 * kept by followScreen(), and both end in refresh(), which emits changed() only when the result
 * differs.
 */
#include "platform/responsive_sizing.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace qb {

ResponsiveSizing& ResponsiveSizing::instance() {
    static ResponsiveSizing s;
    return s;
}

void ResponsiveSizing::attach(QWidget* window) {
    detach();
    window_ = window;
    if (!window_) return;
    window_->installEventFilter(this);
    followScreen();
    refresh();
}

void ResponsiveSizing::detach() {
    if (window_) window_->removeEventFilter(this);
    disconnect(screenConn_);
    disconnect(geometryConn_);
    window_ = nullptr;
    screen_ = nullptr;
}

void ResponsiveSizing::setScreenSizeSource(std::function<QSizeF()> source) {
    screenSource_ = std::move(source);
    refresh();
}

qreal ResponsiveSizing::aspectRatio() const {
    return size_.height() > 0 ? size_.width() / size_.height() : 0;
}

QSizeF ResponsiveSizing::screenSize() const {
    if (screenSource_) return screenSource_();
    QScreen* s = window_ && window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    return s ? QSizeF(s->availableGeometry().size()) : QSizeF();
}

// Runs again on Show and WinIdChange because windowHandle() is null until the native window
// exists. A live screenConn_ is kept, so repeated calls don't stack handlers; the geometry
// connection is replaced only when the screen differs.
void ResponsiveSizing::followScreen() {
    if (!window_) return;
    // The native window exists once shown; then its screen changes can be followed.
    if (QWindow* handle = window_->windowHandle(); handle && !screenConn_) {
        screenConn_ = connect(handle, &QWindow::screenChanged, this, [this] {
            followScreen();
            refresh();
        });
    }
    QScreen* s = window_->screen();
    if (s != screen_) {
        disconnect(geometryConn_);
        screen_ = s;
        if (s) geometryConn_ = connect(s, &QScreen::availableGeometryChanged, this, &ResponsiveSizing::refresh);
    }
}

// A 1920x1080 window on a screen with 1366x728 available gives 1366x728, Landscape. With no window
// the invalid QSizeF (-1x-1) is raised to 0x0, and equal sides count as Portrait.
void ResponsiveSizing::refresh() {
    QSizeF next = window_ ? QSizeF(window_->size()) : QSizeF();
    const QSizeF screen = screenSize();
    if (screen.isValid()) next = next.boundedTo(screen);
    next = next.expandedTo(QSizeF(0, 0));
    const Orientation o = next.width() > next.height() ? Orientation::Landscape : Orientation::Portrait;
    if (next == size_ && o == orientation_) return;
    size_ = next;
    orientation_ = o;
    emit changed();
}

bool ResponsiveSizing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            followScreen();
            refresh();
            break;
        case QEvent::Resize: refresh(); break;
        default: break;
        }
    }
    // The base class result is passed on, so the window still handles the events seen here.
    return QObject::eventFilter(watched, event);
}

}  // namespace qb
