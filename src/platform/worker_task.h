#pragma once
// Work on a reply's rows that is cheap for a page of them but not for thousands (a server that
// ignores the page size): done at once up to a bound, else on the thread pool and awaited, so the
// window goes on meanwhile. The caller checks after the await that its load still counts.
#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>

namespace qb {

template <class F>
QCoro::Task<std::invoke_result_t<F>> inPlaceOrOnWorker(qsizetype items, qsizetype inPlace, F work) {
    if (items <= inPlace) co_return work();
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    QFuture<std::invoke_result_t<F>> running = QtConcurrent::run(std::move(work));
    co_return co_await running;  // unguarded: returns the work's result to its caller
}

}  // namespace qb
