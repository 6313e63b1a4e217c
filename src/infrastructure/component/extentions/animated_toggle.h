#pragma once
// A two-option switch: a dark track with both texts and a white knob carrying the chosen one.
// It keeps no choice of its own: a tap beside the knob asks the host for the other option, and
// the host redraws it with setPositive.
#include <QWidget>

#include <functional>

class QVariantAnimation;

class AnimatedToggle : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList values;  // the two option texts
        std::function<void(int)> onToggleCallback;
        QRgb backgroundColor = 0xFF565656;
        QRgb buttonColor = 0xFFFFFFFF;
        QRgb textColor = 0xFF3F3F3F;
        qreal width = 110;   // the knob's
        qreal height = 150;
        bool positive = true;  // true: the first option is selected
    };
    explicit AnimatedToggle(Options o, QWidget* parent = nullptr);

    void setPositive(bool positive);
    bool positive() const { return o_.positive; }
    // The knob's box now (it slides for 250 ms after a change of side).
    QRectF knobRect() const;
    QRectF trackRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    qreal contentWidth() const;

    Options o_;
    qreal knobAt_;  // 0 at the left end, 1 at the right end
    QVariantAnimation* slide_;
};
