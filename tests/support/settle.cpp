#include "patience.h"
#include "settle.h"

#include "fake_backend.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "platform/http_client.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <ctime>

namespace qbtest {

namespace {
qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qsizetype openReplies() {
    qsizetype n = 0;
    // Only the fake back ends answer here: a picture address of another host never finishes in a
    // test, and waiting for it would say nothing of the program.
    for (const QNetworkReply* r : qb::MyHttpOverrides::client()->findChildren<QNetworkReply*>()) {
        const QString host = r->url().host();
        const bool local = host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") ||
                           host == QLatin1String("::1");
        if (local && !r->isFinished()) ++n;
    }
    return n;
}
}  // namespace

bool settle(int timeoutMs) {
    // Rounds in a row that found nothing to do; a chain of zero-time steps shows in one of them.
    constexpr int kQuietRounds = 3;
    // A running animation or spinner hands the loop an event every round; once this many rounds
    // in a row had no reply open and no worker busy, every chain of zero-time steps has run.
    constexpr int kRoundsWithoutWaiting = 200;
    QEventLoop loop;
    // The limit counts this thread's own time, its processor time and its own sleeps, not the
    // clock's: a run starved of the processor (niced beside a build) is not failed for it.
    const qint64 limitNs = qint64(qbtest::patience(timeoutMs)) * 1000000;
    const qint64 cpuStart = threadCpuNs();
    qint64 sleptNs = 0;
    int quiet = 0;
    int notWaiting = 0;
    while (threadCpuNs() - cpuStart + sleptNs < limitNs) {
        const bool handled = loop.processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool waiting = openReplies() > FakeBackend::heldEverywhere() ||
                             QThreadPool::globalInstance()->activeThreadCount() > 0;
        notWaiting = waiting ? 0 : notWaiting + 1;
        if (notWaiting >= kRoundsWithoutWaiting) return true;
        if (handled || waiting) quiet = 0;
        else if (++quiet >= kQuietRounds) return true;
        // Another thread (the HTTP client's, a worker) is busy: give it the processor.
        if (waiting && !handled) {
            QTest::qSleep(1);
            sleptNs += 1000000;
        }
    }
    return false;
}

bool listsMade() {
    for (QWidget* window : QApplication::topLevelWidgets())
        for (const PagedListFrame* frame : window->findChildren<PagedListFrame*>())
            if (frame->isBuilding()) return false;
    return true;
}

QList<QTimer*> runningTimers(const QObject* root) {
    QList<QTimer*> out;
    for (QTimer* t : root->findChildren<QTimer*>())
        if (t->isActive()) out << t;
    return out;
}

void tick(QTimer* timer) {
    if (timer->isSingleShot()) timer->stop();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

}  // namespace qbtest
