#pragma once
// A determinate circular progress ring: a grey track and an arc (red unless given) filled clockwise
// from the top to `value` (0 to 1), with an optional label in its middle.
#include <QWidget>

class QLabel;

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(int diameter = 56, qreal stroke = 5, QWidget* parent = nullptr);
    // Clamped to 0..1.
    void setValue(qreal value);
    qreal value() const { return value_; }
    void setText(const QString& text);
    void setArcColor(QRgb color);
    QRgb arcColor() const { return arc_; }
    QLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal value_ = 0;
    qreal stroke_;
    QRgb arc_;
    QLabel* label_;
};
