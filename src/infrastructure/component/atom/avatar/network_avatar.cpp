#include "infrastructure/component/atom/avatar/network_avatar.h"

#include "infrastructure/component/ion/assets.h"
#include "platform/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

NetworkAvatar::NetworkAvatar(int size, QWidget* parent) : QWidget(parent), size_(size) {
    setObjectName(QStringLiteral("networkAvatar"));
    setFixedSize(size, size);
}

NetworkAvatar::~NetworkAvatar() {
    dropReply();
}

void NetworkAvatar::dropReply() {
    // The reply belongs to the shared client; an abandoned one must not call back.
    if (!reply_) return;
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
}

bool NetworkAvatar::showsPlaceholder() const {
    return url_.isEmpty() || state_ != ImageLoadState::Completed || image_.isNull();
}

void NetworkAvatar::setState(ImageLoadState s) {
    state_ = s;
    update();
    emit stateChanged(s);
}

void NetworkAvatar::setUrl(const QString& url) {
    if (url == url_ && state_ != ImageLoadState::Failed) return;
    url_ = url;
    image_ = QPixmap();
    dropReply();
    if (url.isEmpty()) {
        setState(ImageLoadState::Completed);
        return;
    }
    const QUrl u(url);
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https"))) {
        setState(ImageLoadState::Failed);
        return;
    }
    // Every client of the program comes from the one factory (certificates checked there).
    QNetworkRequest req(u);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    reply_ = qb::MyHttpOverrides::client()->get(req);
    setState(ImageLoadState::Loading);
    QNetworkReply* r = reply_;
    connect(r, &QNetworkReply::finished, this, [this, r] {
        r->deleteLater();
        if (r != reply_) return;
        QPixmap pm;
        if (r->error() == QNetworkReply::NoError) pm.loadFromData(r->readAll());
        image_ = pm;
        setState(pm.isNull() ? ImageLoadState::Failed : ImageLoadState::Completed);
    });
}

void NetworkAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatioF();
    if (url_.isEmpty()) {
        p.drawPixmap(0, 0, Assets::svgFit(QString::fromLatin1(kPersonEmptyIcon), size_, size_, std::nullopt, dpr));
        return;
    }
    const QPixmap fallback = avatarFallback(state_, size_, dpr);
    if (!fallback.isNull()) {
        p.drawPixmap(0, 0, fallback);
        return;
    }
    if (image_.isNull()) return;  // still loading
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, size_, size_));
    p.setClipPath(circle);
    const QPixmap scaled = image_.scaled(QSize(size_, size_) * dpr, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap(QRectF(0, 0, size_, size_), scaled,
                 QRectF((scaled.width() - size_ * dpr) / 2, (scaled.height() - size_ * dpr) / 2, size_ * dpr, size_ * dpr));
}
