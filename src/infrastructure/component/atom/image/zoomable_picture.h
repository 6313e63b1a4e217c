#pragma once
// A picture from a local file (one the user picked) that the wheel zooms about the pointer and a
// drag moves. It starts fitted and centred; a double click puts it back. The zoom stays between
// kMinZoom and kMaxZoom times the fitted size, and the picture cannot be dragged out of sight.
#include <QImage>
#include <QPointF>
#include <QWidget>

class ZoomablePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMinZoom = 0.9;
    static constexpr qreal kMaxZoom = 3.0;

    explicit ZoomablePicture(QWidget* parent = nullptr);

    // Loads the file; false (and an empty view with the failed text) when it is no picture.
    bool setFile(const QString& path);
    QString file() const { return path_; }
    bool hasPicture() const { return !image_.isNull(); }
    // The failed text ("Failed to load image" unless set).
    void setFailedText(const QString& text);

    qreal zoom() const { return zoom_; }
    QPointF offset() const { return offset_; }
    // Zooms to `factor` (clamped) keeping the picture point under `anchor` in place.
    void zoomTo(qreal factor, QPointF anchor);
    void reset();
    // Where the picture is drawn now, in widget coordinates.
    QRectF pictureRect() const;

    QSize sizeHint() const override { return {200, 200}; }

signals:
    void zoomChanged(qreal zoom);

protected:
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

    QString path_;
    QString failedText_;
    QImage image_;
    qreal zoom_ = 1;
    QPointF offset_;  // of the picture's centre from the widget's centre
    bool dragging_ = false;
    QPointF dragFrom_;
};
