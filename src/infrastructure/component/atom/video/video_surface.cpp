#include "infrastructure/component/atom/video/video_surface.h"

#include "platform/player.h"

#include <QHash>
#include <QList>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

// The surface each player draws into now, and every surface that shows it.
struct Binding {
    QPointer<VideoSurface> owner;
    QList<QPointer<VideoSurface>> surfaces;
};

QHash<const qb::Player*, Binding>& bindings() {
    static QHash<const qb::Player*, Binding> b;
    return b;
}

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

VideoSurface::VideoSurface(qb::Player* player, QWidget* parent) : QOpenGLWidget(parent), player_(player) {
    setObjectName(QStringLiteral("videoSurface"));
    if (!player) return;
    bindings()[player].surfaces.append(this);
    // By name: the player's signals are the program's, which the module does not link.
    connect(player, SIGNAL(frameReady()), this, SLOT(frameArrived()));
    // The player goes: detach while this context can still be made current.
    connect(player, SIGNAL(closing()), this, SLOT(release()), Qt::DirectConnection);
    connect(player, &QObject::destroyed, this, [player] { bindings().remove(player); });
}

void VideoSurface::frameArrived() {
    if (attached_) update();
}

VideoSurface::~VideoSurface() {
    release();
    // The context goes after this destructor; its farewell must not reach this half-gone object.
    if (context()) disconnect(context(), nullptr, this, nullptr);
    if (!player_) return;
    auto it = bindings().find(player_.data());
    if (it == bindings().end()) return;
    it->surfaces.removeAll(QPointer<VideoSurface>(this));
    it->surfaces.removeAll(QPointer<VideoSurface>());
    if (it->surfaces.isEmpty()) {
        bindings().erase(it);
        return;
    }
    // Another surface of the player takes it back at its next paint.
    for (const auto& other : it->surfaces)
        if (other) other->update();
}

void VideoSurface::initializeGL() {
    // A surface moved to another window gets a new context; the player leaves the old one first.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &VideoSurface::release, Qt::DirectConnection);
}

void VideoSurface::paintGL() {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (!player_) return;
    Binding& binding = bindings()[player_.data()];
    if (!attached_) {
        // The newest surface takes the player; an older one waits until the player is free.
        if (binding.owner && binding.owner != this) {
            if (binding.surfaces.isEmpty() || binding.surfaces.last() != this) return;
            binding.owner->release();
        }
        makeCurrent();  // the other surface's release made its own context current
        if (!player_->attachOpenGL(procAddress, nullptr)) {
            emit cannotDraw();
            return;
        }
        attached_ = true;
        binding.owner = this;
        connect(this, &QOpenGLWidget::frameSwapped, player_.data(), &qb::Player::reportSwap, Qt::UniqueConnection);
    }
    const qreal ratio = devicePixelRatioF();
    player_->renderFrame(int(defaultFramebufferObject()), int(width() * ratio), int(height() * ratio));
}

void VideoSurface::release() {
    if (!attached_) return;
    attached_ = false;
    if (player_) {
        makeCurrent();
        player_->detachOpenGL();
        doneCurrent();
        auto it = bindings().find(player_.data());
        if (it != bindings().end() && it->owner == this) it->owner = nullptr;
    }
    update();
}

// The module's one entry: a surface on `player` that calls `failed(receiver)` when the player cannot
// draw in it.
extern "C" Q_DECL_EXPORT QWidget* quorbit_video_surface(qb::Player* player, QObject* receiver,
                                                        void (*failed)(QObject* receiver)) {
    auto* surface = new VideoSurface(player);
    QObject::connect(surface, &VideoSurface::cannotDraw, receiver, [receiver, failed] { failed(receiver); });
    return surface;
}
