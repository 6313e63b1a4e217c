#pragma once
// A row of three rating items set by a tap or a horizontal drag. A tap reports at once; a drag
// only when it ends.
#include <QIcon>
#include <QWidget>

#include <functional>

#include "platform/rx.h"

class QTimer;

class RatingBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemCount = 3;
    static constexpr qreal itemSize = 35;
    static constexpr qreal itemPadding = 0;
    static constexpr QRgb unratedColor = 0xFFA7A7A7;

    struct Options {
        std::function<void(qreal)> onRatingUpdate;
        qreal initialRating = 0;
        bool ignoreGestures = false;
        // The item (an icon) for an index.
        std::function<QIcon(int)> itemBuilder;
    };
    explicit RatingBar(Options o, QWidget* parent = nullptr);

    qreal rating() const { return rating_; }
    // Items drawn filled in the latest drawing.
    int filledCount() const { return filledCount_; }
    bool glowing() const { return glow_(); }
    // A host redraw: a different initial rating replaces the rating.
    void setInitialRating(qreal rating);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void tap();
    void dragUpdate(qreal x);
    void dragEnd();
    // Counts the filled items as a drawing does, so the count is right before the next paint.
    void recount();

    Options o_;
    qreal rating_ = 0;
    int filledCount_ = 0;
    qb::Rx<bool> glow_{false};
    bool pressed_ = false;
    bool tapped_ = false;
    bool dragging_ = false;
    QPointF pressPos_;
    QTimer* pressTimer_;
};
