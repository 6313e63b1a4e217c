#include "infrastructure/component/atom/image/zoomable_picture.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QImageReader>
#include <QMouseEvent>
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
    QImageReader reader(path);
    reader.setAutoTransform(true);
    image_ = path.isEmpty() ? QImage() : reader.read();
    reset();
    return !image_.isNull();
}

void ZoomablePicture::setFailedText(const QString& text) {
    failedText_ = text;
    update();
}

QRectF ZoomablePicture::fittedRect() const {
    if (image_.isNull() || width() <= 0 || height() <= 0) return {};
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

void ZoomablePicture::zoomTo(qreal factor, QPointF anchor) {
    const qreal next = std::clamp(factor, kMinZoom, kMaxZoom);
    if (image_.isNull() || qFuzzyCompare(next, zoom_)) return;
    // The anchor's offset from the picture's centre scales with the zoom.
    const QPointF centre = QRectF(rect()).center() + offset_;
    const QPointF fromCentre = anchor - centre;
    const QPointF newCentre = anchor - fromCentre * (next / zoom_);
    zoom_ = next;
    offset_ = newCentre - QRectF(rect()).center();
    keepInSight();
    update();
    emit zoomChanged(zoom_);
}

void ZoomablePicture::reset() {
    const bool changed = !qFuzzyCompare(zoom_, 1.0);
    zoom_ = 1;
    offset_ = {};
    dragging_ = false;
    update();
    if (changed) emit zoomChanged(zoom_);
}

// At most the part of the picture beyond the view can be dragged in; a picture smaller than the
// view stays centred.
void ZoomablePicture::keepInSight() {
    const QRectF fitted = fittedRect();
    const QSizeF s = fitted.size() * zoom_;
    const qreal maxX = std::max<qreal>(0, (s.width() - width()) / 2);
    const qreal maxY = std::max<qreal>(0, (s.height() - height()) / 2);
    offset_.setX(std::clamp(offset_.x(), -maxX, maxX));
    offset_.setY(std::clamp(offset_.y(), -maxY, maxY));
}

void ZoomablePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (image_.isNull()) {
        if (path_.isEmpty()) return;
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
    const qreal steps = e->angleDelta().y() / 120.0;
    if (steps == 0 || image_.isNull()) {
        e->ignore();
        return;
    }
    zoomTo(zoom_ * std::pow(1.2, steps), e->position());
    e->accept();
}

void ZoomablePicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || image_.isNull()) return QWidget::mousePressEvent(e);
    dragging_ = true;
    dragFrom_ = e->position();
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
    if (!dragging_) return QWidget::mouseReleaseEvent(e);
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

void ZoomablePicture::mouseDoubleClickEvent(QMouseEvent*) {
    reset();
}

void ZoomablePicture::resizeEvent(QResizeEvent*) {
    keepInSight();
}
