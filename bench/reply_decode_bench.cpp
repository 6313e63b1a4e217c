// A 20 MB lead-list reply fetched and decoded through the call frame while a 16 ms timer ticks
// on the window's thread: the largest gap between ticks with every reply read on that thread
// (before) and with large replies read on a worker (now). Also what a read on the window's thread
// costs per size, and what handing a read to a worker costs, which place the threshold.
// The fake server runs on a thread of its own, so only the client's work is in the figures.
#include "crm_samples.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "fake_backend.h"
#include "threaded_backend.h"
#include "platform/call_frame.h"
#include "platform/reply_parsing.h"

#include <QApplication>
#include <QCoroFuture>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

QByteArray leadReplyOf(qsizetype bytes) {
    QList<qb::Json> rows;
    qsizetype size = 0;
    for (int i = 0; size < bytes; ++i) {
        qb::Json r = crm_samples::leadRow(i % crm_samples::leadCount());
        r["id"] = std::to_string(100000 + i);
        size += qsizetype(r.dump().size()) + 1;
        rows.append(std::move(r));
    }
    const int n = int(rows.size());
    const qb::Json reply =
        crm_samples::envelope(true, "Success", crm_samples::leadPage(rows, 1, n, n, "http://127.0.0.1/"));
    return QByteArray::fromStdString(reply.dump());
}

// Runs a coroutine to its end in an event loop of its own (no polling, so hand-over times hold).
template <class T>
T finish(QCoro::Task<T> task) {
    std::optional<T> out;
    QEventLoop loop;
    auto runner = [&]() -> QCoro::Task<> {
        out = co_await std::move(task);
        loop.quit();
    };
    auto running = runner();
    if (!out) loop.exec();
    return std::move(*out);
}

struct Run {
    double totalMs = 0;
    double worstGapMs = 0;
    qsizetype rows = 0;
};

Run fetchWhileTicking(const qb::CallFrame& frame) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, worst = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(16);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    tick.start();
    const auto reply = finish(frame.call<crm::LeadListResponseModel>(qb::Request::get(QStringLiteral("lead"))));
    // The gap still open when the reply is handed back counts too.
    worst = std::max(worst, clock.nsecsElapsed() - last);
    Run run;
    run.totalMs = double(clock.nsecsElapsed()) / 1e6;
    run.worstGapMs = double(worst) / 1e6;
    run.rows = reply && reply->data ? reply->data->data.size() : -1;
    return run;
}

double bestOf(int rounds, auto&& f) {
    double best = 1e18;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray big = leadReplyOf(20 * 1024 * 1024);

    const ThreadedBackend backend([&](FakeBackend& b) {
        ScriptedReply r;
        r.body = big;
        b.on("GET", "/api/v1/lead", r);
    });
    const qb::CallFrame frame(backend.baseUrl(), qb::CallPolicy{.authorization = false});

    std::printf("20 MB lead list (%.1f MB), fetched and decoded while a 16 ms timer ticks:\n", big.size() / 1048576.0);
    std::printf("%-28s %10s %14s %8s\n", "", "total ms", "largest gap ms", "rows");
    for (int round = 0; round < 3; ++round) {
        for (const bool offThread : {false, true}) {
            qb::setReplyOffThreadBytes(offThread ? -1 : std::numeric_limits<qsizetype>::max());
            const Run run = fetchWhileTicking(frame);
            std::printf("%-28s %10.0f %14.1f %8lld\n", offThread ? "now (worker thread)" : "before (window's thread)",
                        run.totalMs, run.worstGapMs, qlonglong(run.rows));
        }
    }
    qb::setReplyOffThreadBytes(-1);

    std::printf("\nReading on the window's thread, by body size (best of 15):\n");
    for (const qsizetype kib : {16, 64, 128, 256, 512, 1024}) {
        const QByteArray body = leadReplyOf(kib * 1024);
        std::size_t sink = 0;
        const double ms = bestOf(15, [&] {
            auto r = qb::fromJsonBytes<crm::LeadListResponseModel>(body);
            sink += r && r->data ? r->data->data.size() : 0;
        });
        std::printf("  %5lld KiB  %7.2f ms  (%zu rows)\n", qlonglong(body.size() / 1024), ms, sink / 15);
    }
    const double handOver = bestOf(200, [] {
        finish([]() -> QCoro::Task<int> { co_return co_await QtConcurrent::run([] { return 1; }); }());
    });
    std::printf("Handing a read to a worker and back (empty work, best of 200): %.3f ms\n", handOver);

    return 0;
}
