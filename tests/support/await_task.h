#pragma once
// Runs a coroutine to its end on the event loop, for tests that call services directly.
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QTest>

#include <optional>

template <class T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    std::optional<T> out;
    auto runner = [&]() -> QCoro::Task<> { out = co_await std::move(task); };
    auto t = runner();
    QDeadlineTimer deadline(timeoutMs);
    while (!out && !deadline.hasExpired()) QTest::qWait(5);
    if (!out) qFatal("task did not finish in time");
    return std::move(*out);
}
