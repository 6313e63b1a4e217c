#pragma once
// A picture loaded from a network address, with a loading state, a failed state and an optional
// named group of the program's memory cache (qb::ImageCache). The picture stays in memory only
// while this view (or another showing the same address in the group) holds it.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "infrastructure/component/atom/avatar/avatar_fallback.h"

class QImage;
class CircularProgress;

class NetworkPicture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Contain, Cover };
    // Builds what is laid over the picture while it is in a state; a null result (or no builder)
    // keeps the view's own display: a progress circle while loading, the fallback once failed.
    using LoadStateBuilder = std::function<QWidget*(ImageLoadState state, QWidget* parent)>;

    explicit NetworkPicture(QWidget* parent = nullptr);
    ~NetworkPicture() override;

    void setUrl(const QString& url);
    QString url() const { return url_; }
    // Set before setUrl; an empty group keeps nothing in the cache.
    void setCacheGroup(const QString& group) { group_ = group; }
    QString cacheGroup() const { return group_; }
    void setFit(Fit fit);
    void setCircle(bool circle);
    void setCornerRadius(qreal radius);
    // Shown on a light grey box when the address is empty ("No Image").
    void setEmptyText(const QString& text);
    // Drawn, scaled to fit, once loading failed (and for an empty address without empty text).
    void setFallbackSvg(const QString& asset);
    // Draws the fallback at most this large (empty: as large as the view).
    void setFallbackSize(QSize size) { fallbackSize_ = size; }
    void setLoadStateBuilder(LoadStateBuilder builder);
    // Whether the default loading display is a progress circle (otherwise nothing).
    void setShowsProgress(bool shows) { showsProgress_ = shows; }

    ImageLoadState state() const { return state_; }
    bool hasPicture() const { return picture_ != nullptr; }
    // The loaded picture's own size (empty until loaded).
    QSize pictureSize() const;
    QSize sizeHint() const override { return {200, 200}; }

signals:
    void stateChanged(ImageLoadState state);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void setState(ImageLoadState s);
    void rebuildOverlay();
    QPainterPath clipPath() const;

    QString url_;
    QString group_;
    Fit fit_ = Fit::Contain;
    bool circle_ = false;
    qreal radius_ = 0;
    bool showsProgress_ = true;
    QString emptyText_;
    QString fallbackSvg_;
    QSize fallbackSize_;
    LoadStateBuilder builder_;
    ImageLoadState state_ = ImageLoadState::Completed;
    std::shared_ptr<const QImage> picture_;
    QPixmap scaled_;  // the picture at the current size, made once per resize
    quint64 request_ = 0;
    QPointer<QWidget> overlay_;
    QPointer<QObject> ticket_;  // context of the outstanding load; deleting it drops the callback
};
