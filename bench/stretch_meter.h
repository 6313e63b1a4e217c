#pragma once
// The longest single stretch of the window's thread: an application that times every event the
// window's loop hands out (the outermost one; what it sends on inside counts with it).
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <ctime>

class StretchApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        // Qt calls notify on every thread that handles an event: the fake servers' threads and
        // the workers' are not the window's.
        if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
        if (depth_++ > 0) {
            const bool r = QApplication::notify(receiver, event);
            --depth_;
            return r;
        }
        QElapsedTimer t;
        t.start();
        const qint64 cpuStart = threadCpuNs();
        const QEvent::Type type = event->type();  // the event may be gone once handled
        const char* receiverClass = receiver->metaObject()->className();
        const bool r = QApplication::notify(receiver, event);
        --depth_;
        if (const qint64 ns = t.nsecsElapsed(); ns > longestNs) {
            longestNs = ns;
            longestCpuNs = threadCpuNs() - cpuStart;
            longestType = type;
            longestReceiver = receiverClass;
        }
        return r;
    }
    // The window's thread's own processor time: a stretch far longer than it was spent waiting
    // (for a lock, or for a core).
    static qint64 threadCpuNs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    static StretchApp* instance() { return static_cast<StretchApp*>(QCoreApplication::instance()); }

    qint64 longestNs = 0;
    // The longest event's processor time on this thread, its type and its receiver's class.
    qint64 longestCpuNs = 0;
    QEvent::Type longestType = QEvent::None;
    const char* longestReceiver = "";

private:
    int depth_ = 0;
};
