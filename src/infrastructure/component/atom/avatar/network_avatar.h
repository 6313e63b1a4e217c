#pragma once
// A round avatar: the person picture for an empty URL, otherwise the image at the URL cut to a
// circle, falling back to the person picture when it cannot be loaded. Nothing is cached: the
// image is dropped with the widget.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "infrastructure/component/atom/avatar/avatar_fallback.h"

class QNetworkReply;

class NetworkAvatar : public QWidget {
    Q_OBJECT
public:
    explicit NetworkAvatar(int size = 40, QWidget* parent = nullptr);
    ~NetworkAvatar() override;
    void setUrl(const QString& url);
    QString url() const { return url_; }
    ImageLoadState state() const { return state_; }
    bool showsPlaceholder() const;

signals:
    void stateChanged(ImageLoadState state);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void setState(ImageLoadState s);
    void dropReply();
    int size_;
    QString url_;
    QPixmap image_;
    ImageLoadState state_ = ImageLoadState::Completed;
    QPointer<QNetworkReply> reply_;
};
