#pragma once
// An indeterminate circular progress indicator: a sweeping arc that grows and shrinks.
#include <QWidget>

class QVariantAnimation;

class CircularProgress : public QWidget {
    Q_OBJECT
public:
    explicit CircularProgress(QRgb color = 0xFFE11F26, int diameter = 36, qreal stroke = 4, QWidget* parent = nullptr);
    QColor color() const { return color_; }
    qreal stroke() const { return stroke_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QColor color_;
    qreal stroke_;
    QVariantAnimation* anim_;
};
