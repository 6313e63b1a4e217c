#pragma once
// The red count badge on the bell's corner, shown at 0 too; a new count slides in.
#include <QWidget>

class QVariantAnimation;

class NotificationBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 500;

    explicit NotificationBadge(QWidget* parent = nullptr);
    // "+99" from 100 on.
    static QString textFor(int count);
    void setCount(int count);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_ = QStringLiteral("0");
    QString previous_;
    qreal slide_ = 1;  // 0: the previous text in place, 1: the new one
    QVariantAnimation* animation_;
};
