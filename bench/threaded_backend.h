#pragma once
// The fake server on a thread of its own, so only the client's work is in a benchmark's figures.
#include "fake_backend.h"

#include <QObject>
#include <QThread>

#include <functional>

class ThreadedBackend {
public:
    // `script` sets the replies up, on the server's thread.
    explicit ThreadedBackend(const std::function<void(FakeBackend&)>& script) {
        thread_.start();
        home_.moveToThread(&thread_);
        QMetaObject::invokeMethod(&home_, [&] {
            backend_ = new FakeBackend;
            backend_->start();
            script(*backend_);
        }, Qt::BlockingQueuedConnection);
    }
    ~ThreadedBackend() {
        QMetaObject::invokeMethod(&home_, [this] { delete backend_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    QString baseUrl() const { return backend_->baseUrl(); }

private:
    QThread thread_;
    QObject home_;
    FakeBackend* backend_ = nullptr;
};
