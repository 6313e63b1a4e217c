#pragma once
// The bar of one snackbar: coloured, rounded 15, a pulsing icon, white title and message. It
// slides down into place, and back up when it leaves or is swiped upwards.
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <functional>

class QLabel;
class QVariantAnimation;
class QPropertyAnimation;
class QGraphicsOpacityEffect;

class SnackbarVeltaro : public QWidget {
    Q_OBJECT
public:
    SnackbarVeltaro(QRgb background, const QString& icon, const QString& title, const QString& message, QWidget* host);
    void slideIn(int ms);
    // Slides out, then runs `done` and deletes itself.
    void slideOut(int ms, std::function<void()> done);
    QString title() const;
    QString message() const;
    QColor background() const { return bg_; }
    QString icon() const { return icon_; }
    qreal iconOpacity() const;

signals:
    void swipedAway();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void place();
    int restingY() const { return 10; }
    QColor bg_;
    QString icon_;
    QLabel* title_;
    QLabel* message_;
    QGraphicsOpacityEffect* pulse_;
    QVariantAnimation* pulseAnim_;
    QPointer<QPropertyAnimation> slide_;
    int pressY_ = -1;
    int pressTop_ = 0;
    bool leaving_ = false;
};
