#pragma once
// One row of a loading list: a rounded bar (50 high unless told) under a sweeping shimmer, 10
// below it.
#include <QWidget>

class QVariantAnimation;

class ShimmerRowPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerRowPlaceholder(QWidget* parent = nullptr);
    // A card-sized placeholder: a bar `barHeight` high, 10 below it.
    explicit ShimmerRowPlaceholder(int barHeight, QWidget* parent = nullptr);
    // A column of `count` rows.
    static QWidget* column(int count, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QVariantAnimation* anim_;
    int barHeight_ = 50;
};

// The shared builder name used by list pages.
inline QWidget* shimmerRowPlaceholder(QWidget* parent = nullptr) {
    return new ShimmerRowPlaceholder(parent);
}
