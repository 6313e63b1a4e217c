#pragma once
// The responsive-sizing layer: the size and orientation the user interface has, kept current on
// window resizes and screen changes, so views can give lengths as a share of the screen height.
// The size is the window's, bounded by its screen's available area.
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <functional>

class QScreen;
class QWidget;

namespace qb {

class ResponsiveSizing : public QObject {
    Q_OBJECT
public:
    enum class Orientation { Portrait, Landscape };

    static ResponsiveSizing& instance();

    // Follows `window` from now on (its resizes and moves to another screen).
    void attach(QWidget* window);
    void detach();

    QSizeF size() const { return size_; }
    qreal width() const { return size_.width(); }
    qreal height() const { return size_.height(); }
    Orientation orientation() const { return orientation_; }
    // `percent` of the height / the width; 0 on a zero-size screen.
    qreal h(qreal percent) const { return size_.height() * percent / 100; }
    qreal w(qreal percent) const { return size_.width() * percent / 100; }
    // Width over height; 0 when there is no height.
    qreal aspectRatio() const;

    // Seam for tests: the available size of the window's screen (the real screen when unset).
    void setScreenSizeSource(std::function<QSizeF()> source);
    // Reads the window and its screen again (a resize or a screen change calls it).
    void refresh();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followScreen();
    QSizeF screenSize() const;

    QPointer<QWidget> window_;
    QPointer<QScreen> screen_;
    QMetaObject::Connection screenConn_;
    QMetaObject::Connection geometryConn_;
    std::function<QSizeF()> screenSource_;
    QSizeF size_;
    Orientation orientation_ = Orientation::Landscape;
};

}  // namespace qb
