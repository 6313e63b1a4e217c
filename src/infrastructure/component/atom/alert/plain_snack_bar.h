#pragma once
// The toolkit's plain snackbar: text only, at the bottom of the window, 4 seconds each, one at a
// time from its own queue (apart from the kit's titled bars at the top).
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

#include <QLabel>
class QTimer;
class QWidget;

class PlainSnackBar : public QObject {
    Q_OBJECT
public:
    static PlainSnackBar& instance();
    void show(const QString& message);

    // The text on screen (empty when none) and what waits.
    QString current() const { return current_; }
    int queued() const { return int(queue_.size()); }
    QLabel* bar() const { return bar_; }
    QTimer* displayTimer() const { return timer_; }
    void setDisplayMs(int ms) { displayMs_ = ms; }
    void reset();

signals:
    void shown(const QString& message);

private:
    PlainSnackBar();
    void showNext();
    void finish();

    QQueue<QString> queue_;
    QString current_;
    QPointer<QLabel> bar_;
    QTimer* timer_;
    int displayMs_ = 4000;
};
