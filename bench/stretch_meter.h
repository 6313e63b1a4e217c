#pragma once
// The longest single stretch of the window's thread: an application that times every event the
// loop hands out (the outermost one; what it sends on inside counts with it).
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

class StretchApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool r = QApplication::notify(receiver, event);
            --depth_;
            return r;
        }
        QElapsedTimer t;
        t.start();
        const bool r = QApplication::notify(receiver, event);
        --depth_;
        longestNs = std::max(longestNs, t.nsecsElapsed());
        return r;
    }
    static StretchApp* instance() { return static_cast<StretchApp*>(QCoreApplication::instance()); }

    qint64 longestNs = 0;

private:
    int depth_ = 0;
};
