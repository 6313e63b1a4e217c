/*
 * Shows one picture on a black window and lets a vertical drag move it, closing the view when it
 * is dropped far enough away. The picture is a child widget, and its position comes from a single
 * offset that dragging, the return animation and resizing all pass through setOffset. The mouse
 * handlers depend on the press having started a drag; moves and releases without one are ignored.
 */
#include "infrastructure/component/atom/image/full_screen_picture.h"

#include "infrastructure/component/atom/image/network_picture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

// A picture already at hand, fitted inside its area.
class ImageArea : public QWidget {
public:
    explicit ImageArea(QImage image) : image_(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales up as well as down, keeping proportions: 4000x3000 in a 1920x1080 area becomes
        // 1440x1080, drawn from x = 240.
        const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image_);
    }

private:
    QImage image_;
};

}  // namespace

FullScreenPicture::FullScreenPicture(Options o, QWidget* parent) : QWidget(parent), spring_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("fullScreenPicture"));
    setFocusPolicy(Qt::StrongFocus);
    closeDistance_ = o.closeDistance;
    // An image at hand wins over the address, which is then not loaded.
    if (!o.image.isNull()) {
        picture_ = new ImageArea(std::move(o.image));
    } else {
        auto* network = new NetworkPicture;
        network->setCacheGroup(o.cacheGroup);
        network->setFallbackSvg(o.fallbackSvg);
        network->setFit(NetworkPicture::Fit::Contain);
        // Comes last because it starts the load, which uses the cache group set above.
        network->setUrl(o.url);
        picture_ = network;
    }
    picture_->setParent(this);
    picture_->setObjectName(QStringLiteral("fullScreenPictureImage"));
    // Mouse events go to the view, which moves the picture.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    spring_->setDuration(200);
    spring_->setEasingCurve(QEasingCurve::OutCubic);
    connect(spring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setOffset(v.toInt()); });
}

FullScreenPicture* FullScreenPicture::open(Options o) {
    auto* view = new FullScreenPicture(std::move(o));
    // The view has no parent, so closing is what frees it; the returned pointer must not be used
    // after that.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowFlag(Qt::Window);
    // Placed over the screen first, for a desktop without a window manager to honour full screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) view->setGeometry(screen->geometry());
    view->showFullScreen();
    view->activateWindow();
    view->setFocus();
    return view;
}

void FullScreenPicture::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void FullScreenPicture::resizeEvent(QResizeEvent*) {
    // Keeps the current drag distance while the picture takes the new window size.
    setOffset(offset_);
}

void FullScreenPicture::setOffset(int offset) {
    offset_ = offset;
    picture_->setGeometry(rect().translated(0, offset));
}

void FullScreenPicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A press catches a picture still springing back; left running, the animation would keep
    // moving it against the drag.
    spring_->stop();
    dragging_ = true;
    // Remembers the pointer relative to the offset, so a caught picture does not jump: pressed at
    // 400 with offset 50 gives 350, and a move to 420 gives offset 70.
    pressY_ = int(e->position().y()) - offset_;
}

void FullScreenPicture::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) setOffset(int(e->position().y()) - pressY_);
}

void FullScreenPicture::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_ || e->button() != Qt::LeftButton) return;
    dragging_ = false;
    setOffset(int(e->position().y()) - pressY_);
    // The distance counts in both directions and must be exceeded: with 300, an offset of -301
    // closes and 300 springs back.
    if (qAbs(offset_) > closeDistance_) {
        close();
        return;
    }
    spring_->setStartValue(offset_);
    spring_->setEndValue(0);
    spring_->start();
}

void FullScreenPicture::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
