#pragma once
// The word "Loading" whose letters grow in turn to twice their size and shrink back.
#include <QWidget>

class QVariantAnimation;

class LoadingText : public QWidget {
    Q_OBJECT
public:
    explicit LoadingText(QWidget* parent = nullptr);
    QString text() const { return QStringLiteral("Loading"); }
    // The scale of letter `i` now, between 1 and 2.
    qreal letterScale(int i) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QVariantAnimation* anim_;
};
