#pragma once
// Runs a coroutine to its end on the event loop, for tests that call services directly.
#include "patience.h"
#include <QCoroTask>
#include <QTest>

#include <optional>

template <class T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    std::optional<T> out;
    auto runner = [&]() -> QCoro::Task<> { out = co_await std::move(task); };
    auto t = runner();
    if (!qbtest::waitFor([&out] { return out.has_value(); }, timeoutMs)) qFatal("task did not finish in time");
    return std::move(*out);
}

// The same for a coroutine without a result.
inline void awaitTask(QCoro::Task<void> task, int timeoutMs = 10000) {
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = runner();
    if (!qbtest::waitFor([&done] { return done; }, timeoutMs)) qFatal("task did not finish in time");
}
