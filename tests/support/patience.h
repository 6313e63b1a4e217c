#pragma once
// How long a test lets the program take before it calls a wait failed. A wait ends as soon as
// what it waits on holds, so the limit only sets how long a failing test takes to say so. Under
// the sanitizers the program runs several times slower, and scripts/sanitize stretches every
// limit by QUORBIT_TEST_PATIENCE (a whole factor, 1 when unset).
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace qbtest {

inline int patience(int ms) {
    static const int factor = std::max(1, qEnvironmentVariableIntValue("QUORBIT_TEST_PATIENCE"));
    return ms * factor;
}

// Runs the event loop until `done` holds; false once `ms` (stretched) of waiting have passed. The
// limit counts the wait's own steps of the event loop, not the clock: a run starved of the
// processor (niced beside a build) still gets every step.
template <class Predicate>
bool waitFor(Predicate&& done, int ms = 5000) {
    constexpr int kStep = 5;
    const int limit = patience(ms);
    for (int waited = 0; !done(); waited += kStep) {
        if (waited >= limit) return false;
        QTest::qWait(kStep);
    }
    return true;
}

// QSignalSpy::wait counted the same way: true once `spy` has caught another signal. Each step
// is the spy's own wait, which returns at the signal, so nothing after it has run yet.
inline bool waitForSignal(QSignalSpy& spy, int ms = 5000) {
    constexpr int kStep = 50;
    const int limit = patience(ms);
    const qsizetype before = spy.count();
    for (int waited = 0; spy.count() == before; waited += kStep) {
        if (waited >= limit) return false;
        (void)spy.wait(kStep);
    }
    return true;
}

}  // namespace qbtest

// Qt's QTRY_* macros given the same patience: every test source has this header first (the build
// puts it there), so each condition a test waits for gets its limit stretched, and a step of 5 ms
// rather than 50. The comparison after the wait is Qt's own, with its message.
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                        \
    do {                                                               \
        (void)qbtest::waitFor([&] { return bool(expr); }, (timeout));  \
        QVERIFY(expr);                                                 \
    } while (false)
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)              \
    do {                                                               \
        (void)qbtest::waitFor([&] { return bool(expr); }, (timeout));  \
        QVERIFY2(expr, message);                                       \
    } while (false)
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                              \
    do {                                                                                \
        (void)qbtest::waitFor([&] { return bool((expr) == (expected)); }, (timeout));   \
        QCOMPARE(expr, expected);                                                       \
    } while (false)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 5000)
