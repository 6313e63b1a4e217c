/*
 * Loads a picture through the shared image cache and paints it scaled, clipped and centred, with
 * an overlay widget or a fallback for the other states. setUrl starts a load and setState ends it,
 * replacing the overlay, repainting and signalling. A ticket object ties the callback to the
 * current load, so a late reply for an earlier address is dropped. The scaled copy is made on
 * demand in paintEvent and thrown away when the picture, fit or size changes.
 */
#include "infrastructure/component/atom/image/network_picture.h"

#include "infrastructure/component/atom/loading/circular_progress.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/image_cache.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

NetworkPicture::NetworkPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("networkPicture"));
}

NetworkPicture::~NetworkPicture() {
    // The ticket is a child and would go with the base class anyway, but by then the members its
    // callback writes to are already destroyed.
    delete ticket_;
}

void NetworkPicture::setFit(Fit fit) {
    fit_ = fit;
    // The fit decides the scaled size, so the copy must be made again. Circle and radius affect
    // just the clip and leave it alone.
    scaled_ = QPixmap();
    update();
}

void NetworkPicture::setCircle(bool circle) {
    circle_ = circle;
    update();
}

void NetworkPicture::setCornerRadius(qreal radius) {
    radius_ = radius;
    update();
}

void NetworkPicture::setEmptyText(const QString& text) {
    emptyText_ = text;
    update();
}

void NetworkPicture::setFallbackSvg(const QString& asset) {
    fallbackSvg_ = asset;
    update();
}

void NetworkPicture::setLoadStateBuilder(LoadStateBuilder builder) {
    builder_ = std::move(builder);
    rebuildOverlay();
}

void NetworkPicture::setUrl(const QString& url) {
    // Repeating the current address does nothing, except after a failure, when it tries again.
    if (url == url_ && state_ != ImageLoadState::Failed) return;
    url_ = url;
    picture_.reset();
    scaled_ = QPixmap();
    delete ticket_;
    if (url.isEmpty()) {
        // An empty address counts as completed although there is no picture; hasPicture() tells
        // the two apart.
        setState(ImageLoadState::Completed);
        return;
    }
    // A fresh context per load: a reply for an address this view no longer shows finds it gone.
    auto* ticket = new QObject(this);
    ticket_ = ticket;
    // Set before the request, so the state from the callback comes after it.
    setState(ImageLoadState::Loading);
    qb::ImageCache::instance().load(QUrl(url), group_, ticket, [this, ticket](qb::Picture picture) {
        // Deleted later because the ticket is the context of the callback now running.
        ticket->deleteLater();
        picture_ = std::move(picture);
        scaled_ = QPixmap();
        setState(picture_ ? ImageLoadState::Completed : ImageLoadState::Failed);
    });
}

void NetworkPicture::setState(ImageLoadState s) {
    const bool changed = s != state_;
    state_ = s;
    rebuildOverlay();
    update();
    // Going from one load straight to another is silent, but a finished state is signalled even
    // when repeated, as from one completed address to an empty one.
    if (changed || s != ImageLoadState::Loading) emit stateChanged(s);
}

void NetworkPicture::rebuildOverlay() {
    delete overlay_;
    // The builder is not asked for an empty address. If it returns null while loading, the
    // progress circle below still appears.
    QWidget* w = builder_ && !url_.isEmpty() ? builder_(state_, this) : nullptr;
    if (!w && state_ == ImageLoadState::Loading && showsProgress_) {
        // A quarter of the shorter side, held between 16 and 36: a side of 200 gives 36, 100 gives
        // 25 and 40 gives 16.
        const int d = qBound(16, qMin(width(), height()) / 4, 36);
        auto* progress = new CircularProgress(KitColor::brandRed, d, 3, this);
        progress->setObjectName(QStringLiteral("networkPictureLoading"));
        progress->setFixedSize(d, d);
        progress->move((width() - d) / 2, (height() - d) / 2);
        progress->show();
        overlay_ = progress;
        return;
    }
    overlay_ = w;
    if (w) {
        w->setParent(this);
        w->setGeometry(rect());
        w->show();
    }
}

QSize NetworkPicture::pictureSize() const {
    return picture_ ? picture_->size() : QSize();
}

void NetworkPicture::resizeEvent(QResizeEvent*) {
    scaled_ = QPixmap();
    if (!overlay_) return;
    // A progress circle keeps its size and is centred again; another overlay is stretched over the
    // view.
    if (qobject_cast<CircularProgress*>(overlay_.data()))
        overlay_->move((width() - overlay_->width()) / 2, (height() - overlay_->height()) / 2);
    else
        overlay_->setGeometry(rect());
}

QPainterPath NetworkPicture::clipPath() const {
    QPainterPath path;
    // The circle wins over a corner radius, and in a view that is not square it is an ellipse.
    if (circle_)
        path.addEllipse(QRectF(rect()));
    else if (radius_ > 0)
        path.addRoundedRect(QRectF(rect()), radius_, radius_);
    else
        path.addRect(QRectF(rect()));
    return path;
}

void NetworkPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatioF();
    p.setClipPath(clipPath());
    const QRectF box(rect());

    auto drawFallback = [&] {
        if (fallbackSvg_.isEmpty()) return;
        const QSizeF room = fallbackSize_.isEmpty() ? box.size() : box.size().boundedTo(QSizeF(fallbackSize_));
        const QPixmap pm = Assets::svgFit(fallbackSvg_, room.width(), room.height(), std::nullopt, dpr);
        const QSizeF s = pm.deviceIndependentSize();
        p.drawPixmap(QPointF((box.width() - s.width()) / 2, (box.height() - s.height()) / 2), pm);
    };

    // Checked before the state, since an empty address is in the completed state too.
    if (url_.isEmpty()) {
        if (!emptyText_.isEmpty()) {
            p.fillRect(box, KitColor::argb(KitColor::lightGrey));
            p.setPen(KitColor::argb(KitColor::grey));
            p.setFont(regular5.font());
            p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
        } else {
            drawFallback();
        }
        return;
    }
    if (state_ == ImageLoadState::Failed) {
        if (!overlay_) drawFallback();
        return;
    }
    if (!picture_) return;
    if (scaled_.isNull()) {
        // Scaled in device pixels to stay sharp: a 200x200 view at ratio 2 needs 400x400, and the
        // ratio set on the pixmap brings it back to 200x200 for drawing.
        const QSize target = (box.size() * dpr).toSize();
        const Qt::AspectRatioMode mode = fit_ == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
        scaled_ = QPixmap::fromImage(picture_->scaled(target, mode, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(dpr);
    }
    const QSizeF s = scaled_.deviceIndependentSize();
    // With Cover the offset can be negative: a 300x200 picture in a 100x100 view is scaled to
    // 150x100 and drawn from x = -25, the clip cutting both sides.
    p.drawPixmap(QPointF((box.width() - s.width()) / 2, (box.height() - s.height()) / 2), scaled_);
}
