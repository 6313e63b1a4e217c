#pragma once
// Given to every test source ahead of its own text (-include). QTRY_* checks its condition, and
// when it does not hold yet, waits in steps of 50 ms; nearly every condition of these tests waits
// for a reply of the local fake back end or a queued event, ready within a millisecond, and a test
// area spent a good part of its run asleep in those steps. The same checks with the same timeouts,
// polled every 10 ms (at 2 ms a table test that scrolls to its last row waited out its timeout).
#include <QTest>

#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout) \
    const int qt_test_step = 10; \
    const int qt_test_timeoutValue = timeout; \
    { QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step) } \
    QTRY_TIMEOUT_DEBUG_IMPL(expr, qt_test_timeoutValue, qt_test_step)
