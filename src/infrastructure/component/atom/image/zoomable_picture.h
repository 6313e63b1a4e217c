#pragma once
// A picture from a local file (one the user picked) or from a web address (through the memory
// cache) that the wheel or a pinch zooms about the pointer and a drag moves. It starts fitted and
// centred; a double click puts it back. The zoom stays between kMinZoom and kMaxZoom times the
// fitted size, and the picture cannot be dragged out of sight. An elastic view lets a zoom go on
// to kElasticMin and kElasticMax and then springs back into the bounds. A network picture that
// fails shows the failed text, and a tap on it loads again.
#include <QImage>
#include <QPointF>
#include <QWidget>

class QTimer;

class ZoomablePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMinZoom = 0.9;
    static constexpr qreal kMaxZoom = 3.0;
    static constexpr qreal kElasticMin = 0.7;
    static constexpr qreal kElasticMax = 3.5;

    explicit ZoomablePicture(QWidget* parent = nullptr);

    // Loads the file; false (and an empty view with the failed text) when it is no picture.
    bool setFile(const QString& path);
    QString file() const { return path_; }
    bool hasPicture() const { return !image_.isNull(); }
    // Loads a web address through the memory cache's `cacheGroup`; a progress circle shows
    // while it loads.
    void setUrl(const QString& url, const QString& cacheGroup);
    QString url() const { return url_; }
    bool isLoading() const { return loading_; }
    // The network picture could not be loaded (the failed text shows; a tap loads again).
    bool hasFailed() const { return failed_; }
    // Zooms past the bounds up to the elastic ends, springing back after.
    void setElastic(bool elastic) { elastic_ = elastic; }
    // Brings a zoom beyond the bounds back into them (what the spring ends at).
    void settle();
    // The failed text ("Failed to load image" unless set).
    void setFailedText(const QString& text);

    qreal zoom() const { return zoom_; }
    QPointF offset() const { return offset_; }
    // Zooms to `factor` (clamped) keeping the picture point under `anchor` in place.
    void zoomTo(qreal factor, QPointF anchor);
    // As zoomTo, but an elastic view goes on to the elastic ends; settle() (on its own after a
    // short pause) brings it back.
    void stretchTo(qreal factor, QPointF anchor);
    void reset();
    // Where the picture is drawn now, in widget coordinates.
    QRectF pictureRect() const;

    QSize sizeHint() const override { return {200, 200}; }

signals:
    void zoomChanged(qreal zoom);
    // A press and release without a drag on a shown picture.
    void tapped();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRectF fittedRect() const;
    void keepInSight();
    void applyZoom(qreal next, QPointF anchor);
    void loadUrl();

    QString path_;
    QString failedText_;
    QImage image_;
    QString url_;
    QString cacheGroup_;
    bool loading_ = false;
    bool failed_ = false;
    bool elastic_ = false;
    QTimer* settleTimer_ = nullptr;
    qreal zoom_ = 1;
    QPointF offset_;  // of the picture's centre from the widget's centre
    bool dragging_ = false;
    QPointF dragFrom_;
    QPointF pressAt_;
};
