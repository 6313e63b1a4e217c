#pragma once
// How long a test lets the program take before it calls a wait failed. A wait ends as soon as
// what it waits on holds, so the limit only sets how long a failing test takes to say so. Under
// the sanitizers the program runs several times slower, and scripts/sanitize stretches every
// limit by QUORBIT_TEST_PATIENCE (a whole factor, 1 when unset).
#include <QTest>

#include <algorithm>
#include <utility>

namespace qbtest {

inline int patience(int ms) {
    static const int factor = std::max(1, qEnvironmentVariableIntValue("QUORBIT_TEST_PATIENCE"));
    return ms * factor;
}

// QTest::qWaitFor with its limit stretched.
template <class Predicate>
bool waitFor(Predicate&& done, int ms = 5000) {
    return QTest::qWaitFor(std::forward<Predicate>(done), patience(ms));
}

}  // namespace qbtest
