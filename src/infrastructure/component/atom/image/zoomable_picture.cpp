/*
 * Draws one image placed by two values, zoom_ and offset_. Loading a file or an address resets
 * both; wheel and pinch go through stretchTo to applyZoom, a drag adds to offset_, and keepInSight
 * trims the result. pictureRect turns the pair into the rectangle that paintEvent draws into. An
 * address load moves from loading_ to either an image or failed_, and these flags decide what is
 * painted and whether a left click loads again.
 */
#include "infrastructure/component/atom/image/zoomable_picture.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/image_cache.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QUrl>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

ZoomablePicture::ZoomablePicture(QWidget* parent)
    : QWidget(parent), failedText_(QStringLiteral("Failed to load image")) {
    setObjectName(QStringLiteral("zoomablePicture"));
    setMinimumSize(40, 40);
    setCursor(Qt::OpenHandCursor);
}

bool ZoomablePicture::setFile(const QString& path) {
    path_ = path;
    // An address still loading fails the comparison in loadUrl once url_ is empty, so its late
    // reply cannot replace the file's picture.
    url_.clear();
    loading_ = failed_ = false;
    QImageReader reader(path);
    // Applies the orientation stored in the file, without which a photo taken sideways would be
    // shown sideways.
    reader.setAutoTransform(true);
    image_ = path.isEmpty() ? QImage() : reader.read();
    reset();
    return !image_.isNull();
}

void ZoomablePicture::setUrl(const QString& url, const QString& cacheGroup) {
    path_.clear();
    url_ = url;
    cacheGroup_ = cacheGroup;
    loadUrl();
}

void ZoomablePicture::loadUrl() {
    image_ = QImage();
    failed_ = false;
    // An empty address leaves the view neither loading nor failed: nothing is painted and nothing
    // is requested.
    loading_ = !url_.isEmpty();
    reset();
    if (!loading_) return;
    const QString wanted = url_;
    qb::ImageCache::instance().load(QUrl(url_), cacheGroup_, this, [this, wanted](qb::Picture picture) {
        // A reply for an address the view no longer shows is dropped.
        if (wanted != url_) return;
        loading_ = false;
        failed_ = !picture || picture->isNull();
        image_ = failed_ ? QImage() : *picture;
        reset();
    });
}

void ZoomablePicture::setFailedText(const QString& text) {
    failedText_ = text;
    update();
}

QRectF ZoomablePicture::fittedRect() const {
    if (image_.isNull() || width() <= 0 || height() <= 0) return {};
    // Scales up as well as down, so zoom 1 means "fills the view", not "one image pixel per screen
    // pixel". A 400x200 image in a 200x200 view becomes 200x100 at (0, 50).
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

QRectF ZoomablePicture::pictureRect() const {
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty()) return {};
    const QSizeF s = fitted.size() * zoom_;
    const QPointF centre = QRectF(rect()).center() + offset_;
    return {centre - QPointF(s.width() / 2, s.height() / 2), s};
}

void ZoomablePicture::zoomTo(qreal factor, QPointF anchor) { applyZoom(std::clamp(factor, kMinZoom, kMaxZoom), anchor); }

void ZoomablePicture::stretchTo(qreal factor, QPointF anchor) {
    if (!elastic_) return zoomTo(factor, anchor);
    // With the zoom at 3.0, one wheel step asks for 3.6, gets 3.5 and later springs back to 3.0.
    applyZoom(std::clamp(factor, kElasticMin, kElasticMax), anchor);
    if (zoom_ >= kMinZoom && zoom_ <= kMaxZoom) return;
    if (!settleTimer_) {
        settleTimer_ = new QTimer(this);
        settleTimer_->setSingleShot(true);
        settleTimer_->setInterval(250);
        connect(settleTimer_, &QTimer::timeout, this, &ZoomablePicture::settle);
    }
    // Starting a running timer restarts it, so the spring waits until 250 ms after the last step
    // beyond the bounds.
    settleTimer_->start();
}

void ZoomablePicture::settle() {
    if (settleTimer_) settleTimer_->stop();
    // The anchor is the picture's own centre, so the zoom itself does not move the picture; only
    // keepInSight may. A zoom already within the bounds is left as it is.
    zoomTo(zoom_, QRectF(rect()).center() + offset_);
}

void ZoomablePicture::applyZoom(qreal next, QPointF anchor) {
    if (image_.isNull() || qFuzzyCompare(next, zoom_)) return;
    // The anchor's offset from the picture's centre scales with the zoom.
    const QPointF centre = QRectF(rect()).center() + offset_;
    // In numbers, along one axis: view centre 100, offset 0, anchor 150, zoom 1 to 2. The anchor
    // is 50 from the centre, the new centre is 150 - 50 * 2 = 50, and the offset becomes -50.
    const QPointF fromCentre = anchor - centre;
    const QPointF newCentre = anchor - fromCentre * (next / zoom_);
    zoom_ = next;
    offset_ = newCentre - QRectF(rect()).center();
    // Must follow the new zoom_, from which the limits are worked out. Near an edge the trim wins
    // over keeping the anchor in place.
    keepInSight();
    update();
    emit zoomChanged(zoom_);
}

void ZoomablePicture::reset() {
    const bool changed = !qFuzzyCompare(zoom_, 1.0);
    zoom_ = 1;
    offset_ = {};
    // Ends a drag under way, so further moves do not shift the new picture and the release emits
    // no tapped().
    dragging_ = false;
    update();
    if (changed) emit zoomChanged(zoom_);
}

// At most the part of the picture beyond the view can be dragged in; a picture smaller than the
// view stays centred.
void ZoomablePicture::keepInSight() {
    const QRectF fitted = fittedRect();
    const QSizeF s = fitted.size() * zoom_;
    // A picture 300 wide in a view 200 wide may move 50 either way.
    const qreal maxX = std::max<qreal>(0, (s.width() - width()) / 2);
    const qreal maxY = std::max<qreal>(0, (s.height() - height()) / 2);
    offset_.setX(std::clamp(offset_.x(), -maxX, maxX));
    offset_.setY(std::clamp(offset_.y(), -maxY, maxY));
}

void ZoomablePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (image_.isNull()) {
        if (loading_) {
            // The progress circle: an open grey ring.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor::fromRgba(KitColor::grey), 3));
            const QRectF ring(QRectF(rect()).center() - QPointF(12, 12), QSizeF(24, 24));
            // Angles are in sixteenths of a degree, anticlockwise from three o'clock, so the gap
            // is the upper right quarter.
            p.drawArc(ring, 90 * 16, 270 * 16);
            return;
        }
        // setFile leaves failed_ false, so an unreadable file is recognised by its path_ together
        // with the null image.
        if (path_.isEmpty() && !failed_) return;
        p.setPen(QColor::fromRgba(KitColor::grey));
        p.setFont(regular5.font());
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, failedText_);
        return;
    }
    p.setClipRect(rect());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), image_);
}

void ZoomablePicture::wheelEvent(QWheelEvent* e) {
    // One notch of a common wheel is 120. Finer wheels give fractions, and the power below makes
    // two half steps equal one whole step.
    const qreal steps = e->angleDelta().y() / 120.0;
    if (steps == 0 || image_.isNull()) {
        // Lets a parent, such as a scroll area, use the wheel when there is nothing to zoom.
        e->ignore();
        return;
    }
    stretchTo(zoom_ * std::pow(1.2, steps), e->position());
    e->accept();
}

bool ZoomablePicture::event(QEvent* e) {
    // A touchpad pinch.
    if (e->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        if (g->gestureType() == Qt::ZoomNativeGesture && !image_.isNull()) {
            // The gesture reports the change since its last event, so 0.1 multiplies the current
            // zoom by 1.1.
            stretchTo(zoom_ * (1 + g->value()), g->position());
            return true;
        }
        if (g->gestureType() == Qt::EndNativeGesture) {
            settle();
            return true;
        }
    }
    return QWidget::event(e);
}

void ZoomablePicture::mousePressEvent(QMouseEvent* e) {
    // Accepting the press makes Qt send the release here too, where the load is tried again.
    if (e->button() == Qt::LeftButton && failed_) return e->accept();
    if (e->button() != Qt::LeftButton || image_.isNull()) return QWidget::mousePressEvent(e);
    dragging_ = true;
    // dragFrom_ advances with each move, while pressAt_ stays put to tell a tap from a drag on
    // release.
    dragFrom_ = pressAt_ = e->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZoomablePicture::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return QWidget::mouseMoveEvent(e);
    offset_ += e->position() - dragFrom_;
    dragFrom_ = e->position();
    keepInSight();
    update();
}

void ZoomablePicture::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && failed_ && !url_.isEmpty() && rect().contains(e->position().toPoint())) {
        loadUrl();
        return e->accept();
    }
    if (!dragging_) return QWidget::mouseReleaseEvent(e);
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    // A hand that slips 2 across and 1 down (3 in all) still taps; 4 or more counts as a drag.
    if ((e->position() - pressAt_).manhattanLength() < 4) emit tapped();
}

void ZoomablePicture::mouseDoubleClickEvent(QMouseEvent*) {
    reset();
}

void ZoomablePicture::resizeEvent(QResizeEvent*) {
    // zoom_ is relative to the fitted size and needs no change, but the limits of offset_ depend
    // on the view's size.
    keepInSight();
}
