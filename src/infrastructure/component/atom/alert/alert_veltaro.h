#pragma once
// The two snackbars that report an action's outcome: floating bars at the top of the main
// window, shown one at a time from a queue, 3 seconds each, sliding in and out.
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <optional>

#include "infrastructure/component/atom/alert/snackbar_veltaro.h"
#include "platform/alerts.h"

class QTimer;
class SnackbarVeltaro;
class QWidget;

class AlertVeltaro : public QObject {
    Q_OBJECT
public:
    struct Snack {
        int id = 0;
        qb::AlertKind kind = qb::AlertKind::Failed;
        QString title;
        QString message;
        QRgb background = 0;
        QString icon;
    };

    static AlertVeltaro& instance();
    // Listens to qb::Alerts and gives the navigator's back step its snackbar closer.
    static void install();

    // Each returns a handle of the snackbar (callers may ignore it).
    static int errorSnackBar(const QString& message);
    static int validSnackBar(const QString& message);

    // Where the bars are shown; by default the navigator's overlay layer.
    void setHost(QWidget* host);
    QWidget* host() const;

    // What is on screen (nullptr when none) and what waits.
    const Snack* current() const { return current_ ? &*current_ : nullptr; }
    int queued() const { return int(queue_.size()); }
    SnackbarVeltaro* bar() const { return bar_; }
    QTimer* displayTimer() const { return timer_; }
    // Closes the snackbar on screen; false when none was showing.
    bool closeCurrent();
    // Drops everything (tests).
    void reset();

    // Display time and the slide time (tests shorten them).
    void setTimings(int displayMs, int slideMs);
    int displayMs() const { return displayMs_; }
    int slideMs() const { return slideMs_; }

signals:
    void shown(int id);
    void closed(int id);

private:
    AlertVeltaro();
    int enqueue(qb::AlertKind kind, const QString& message);
    void showNext();
    void finish();

    QQueue<Snack> queue_;
    std::optional<Snack> current_;
    QPointer<SnackbarVeltaro> bar_;
    QPointer<QWidget> host_;
    QTimer* timer_;
    int nextId_ = 1;
    int displayMs_ = 3000;
    int slideMs_ = 1000;
    bool closing_ = false;
};
