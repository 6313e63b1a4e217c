#pragma once
// An on/off switch: a 48 by 24 track with a white circle. The circle follows the host's value;
// the track's colour follows the knob animation, set up once from the first value.
#include <QWidget>

#include <functional>

class QVariantAnimation;

class CustomSwitch : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool value = false;
        QRgb activeColor = 0xFFE11F26;
        QRgb inactiveColor = 0xFF3F3F3F;
        std::function<void(bool)> onChanged;
    };
    explicit CustomSwitch(Options o, QWidget* parent = nullptr);

    void setValue(bool value);
    bool value() const { return o_.value; }
    QRgb trackColor() const;
    bool circleAtRight() const { return o_.value; }
    QVariantAnimation* animation() const { return anim_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // The animation's knob position: 0 the left end, 1 the right end.
    qreal knobPosition() const;

    static constexpr int kDurationMs = 60;

    Options o_;
    qreal t_ = 0;  // the animation's progress, 0 to 1
    qreal begin_;
    qreal end_;
    QVariantAnimation* anim_;
};
