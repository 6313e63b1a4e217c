#pragma once
// One row of a loading list: a rounded 50-high bar under a sweeping shimmer, 10 below it.
#include <QWidget>

class QVariantAnimation;

class ShimmerRowPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerRowPlaceholder(QWidget* parent = nullptr);
    // A column of `count` rows.
    static QWidget* column(int count, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QVariantAnimation* anim_;
};

// The shared builder name used by list pages.
inline QWidget* shimmerRowPlaceholder(QWidget* parent = nullptr) {
    return new ShimmerRowPlaceholder(parent);
}
