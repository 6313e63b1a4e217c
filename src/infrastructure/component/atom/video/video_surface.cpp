#include "infrastructure/component/atom/video/video_surface.h"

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

QHash<const QObject*, Binding>& bindings() {
    static QHash<const QObject*, Binding> b;
    return b;
}

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

VideoSurface::VideoSurface(QObject* player, qb::VideoFrames* frames, QWidget* parent)
    : QOpenGLWidget(parent), player_(player), frames_(frames) {
    setObjectName(QStringLiteral("videoSurface"));
    if (!player) return;
    bindings()[player].surfaces.append(this);
    // The player's own signals reach frameArrived() and release() from the program, which knows
    // its type (video_surface_module.cpp).
    connect(player, &QObject::destroyed, this, [player] { bindings().remove(player); });
    connect(this, &QOpenGLWidget::frameSwapped, player, [this] {
        if (attached_) frames_->reportSwap();
    });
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
        if (!frames_->attachOpenGL(procAddress, nullptr)) {
            emit cannotDraw();
            return;
        }
        attached_ = true;
        binding.owner = this;
    }
    const qreal ratio = devicePixelRatioF();
    frames_->renderFrame(int(defaultFramebufferObject()), int(width() * ratio), int(height() * ratio));
}

void VideoSurface::release() {
    if (!attached_) return;
    attached_ = false;
    if (player_) {
        makeCurrent();
        frames_->detachOpenGL();
        doneCurrent();
        auto it = bindings().find(player_.data());
        if (it != bindings().end() && it->owner == this) it->owner = nullptr;
    }
    update();
}

// The module's one entry (qb::MakeVideoPicture).
extern "C" Q_DECL_EXPORT qb::VideoPicture* quorbit_video_surface(QObject* player, qb::VideoFrames* frames,
                                                                 QObject* receiver, void (*failed)(QObject* receiver)) {
    static_assert(std::is_same_v<decltype(&quorbit_video_surface), qb::MakeVideoPicture>);
    auto* surface = new VideoSurface(player, frames);
    QObject::connect(surface, &VideoSurface::cannotDraw, receiver, [receiver, failed] { failed(receiver); });
    return surface;
}
