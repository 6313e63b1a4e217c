#pragma once
// The paging of a list: the page it shows, the page its latest load asks and the question (search,
// filter, status, sort) its rows answer. Every paged list keeps its page through one of these, so
// one rule holds for all of them:
// - a new question (a search, a filter, a chip, a status, a tab) asks page 1; a sort keeps the page;
// - a page link, an arrow or a reload after a write keeps the question of the rows shown, never
//   what a search field holds now;
// - a reply that lands on an empty page past the first asks the reply's last page below it (page
//   1 when it names none), so an empty list is only ever shown on page 1;
// - the page shown is the reply's own current page, and only a shown reply moves it or the
//   question: a failed or refused load changes nothing, and the same page can be asked again;
// - each ask takes the list's latest-load serial: a late reply to an older ask is dropped. Only
//   an ask takes one, so a write on the list (a delete, a cancel) never makes the rows of a load
//   still running look stale.
#include "platform/latest_load.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

namespace qb {

// What a list asks besides its page; each list fills the parts it has.
struct PageQuestion {
    QString search;
    QString filter;
    QString status;
    QString sort;
    QString order;
    friend bool operator==(const PageQuestion&, const PageQuestion&) = default;
};

// One load of a list: its latest-load serial, the page and the question it asks.
struct PageAsk {
    int ticket = 0;
    int page = 1;
    PageQuestion question;
};

// What the paging reads of a reply.
struct PageReply {
    // The reply came with `status` true.
    bool good = false;
    qsizetype rows = 0;
    std::optional<qint64> currentPage;
    std::optional<qint64> lastPage;
};

// The usual paged reply: an envelope whose `data` holds `data` rows and a `meta`.
template <class Reply>
PageReply readPagedReply(const std::optional<Reply>& reply) {
    PageReply r;
    if (!reply || reply->status != true) return r;
    r.good = true;
    if (!reply->data) return r;
    r.rows = reply->data->data.size();
    if (reply->data->meta) {
        r.currentPage = reply->data->meta->currentPage;
        r.lastPage = reply->data->meta->lastPage;
    }
    return r;
}

// A load that asks nothing (a list whose service is not there yet).
inline QCoro::Task<> noLoad() { co_return; }

class Paging {
public:
    enum class Landing {
        Dropped,   // a newer ask is running: nothing changes
        Failed,    // failed or refused: nothing changes
        Shown,     // the rows are the list's now; page and question moved
        StepBack,  // an empty page past the first: `next` asks the page to show instead
    };
    struct Outcome {
        Landing landing = Landing::Dropped;
        PageAsk next;
    };

    explicit Paging(PageQuestion first = {}) : applied_(std::move(first)) {}

    // The page the list shows: the current page of the last reply shown; 1 before one.
    const RxRead<int>& page() const { return page_; }
    // The page the latest ask asks.
    int asked() const { return asked_; }
    // The question the rows shown answer, as last applied.
    const PageQuestion& applied() const { return applied_; }
    bool isLatest(int ticket) const { return latest_.isLatest(ticket); }

    // A new question: page 1.
    PageAsk newQuestion(PageQuestion q) { return begin(1, std::move(q)); }
    // Another question on the page shown (a sort).
    PageAsk keepPage(PageQuestion q) { return begin(page_(), std::move(q)); }
    // A page link or an arrow: the question of the rows shown.
    PageAsk turnTo(int page) { return begin(page, applied_); }
    // The page shown again, with its question (after a write or a decision).
    PageAsk reload() { return begin(page_(), applied_); }

    // What the reply of `ask` does to the list.
    Outcome land(const PageAsk& ask, const PageReply& reply) {
        if (!latest_.isLatest(ask.ticket)) return {Landing::Dropped, {}};
        if (!reply.good) return {Landing::Failed, {}};
        if (reply.rows == 0 && ask.page > 1) {
            // The rows of this page are gone (removed, or fewer under this question): the last
            // page the reply names below it, else the first.
            const bool below = reply.lastPage && *reply.lastPage >= 1 && *reply.lastPage < ask.page;
            return {Landing::StepBack, begin(below ? int(*reply.lastPage) : 1, ask.question)};
        }
        const qint64 current = reply.currentPage.value_or(ask.page);
        page_.set(current >= 1 ? int(current) : ask.page);
        applied_ = ask.question;
        return {Landing::Shown, {}};
    }

    // Loads `ask` through `call` (taking the ask, giving a task of the reply) and `show`s a reply
    // that the list is to show; an empty page past the first steps back as `land` says. `busy` is
    // the list's loading flag: set while its latest load runs. `owner` holds this paging.
    template <class Call, class Show, class Read>
    QCoro::Task<> run(QPointer<QObject> owner, PageAsk ask, Call call, Show show, Read read, Rx<bool>* busy);
    template <class Call, class Show>
    QCoro::Task<> run(QPointer<QObject> owner, PageAsk ask, Call call, Show show, Rx<bool>* busy) {
        return run(std::move(owner), std::move(ask), std::move(call), std::move(show),
                   [](const auto& reply) { return readPagedReply(reply); }, busy);
    }

private:
    PageAsk begin(int page, PageQuestion q) {
        asked_ = page >= 1 ? page : 1;
        return PageAsk{latest_.begin(), asked_, std::move(q)};
    }

    LatestLoad latest_;
    Rx<int> page_{1};
    int asked_ = 1;
    PageQuestion applied_;
};

template <class Call, class Show, class Read>
QCoro::Task<> Paging::run(QPointer<QObject> owner, PageAsk ask, Call call, Show show, Read read, Rx<bool>* busy) {
    if (busy) busy->set(true);
    const int ticket = ask.ticket;
    auto reply = co_await call(ask);
    if (!owner || !latest_.isLatest(ticket)) co_return;
    const Outcome out = land(ask, read(reply));
    if (out.landing == Landing::StepBack) {
        co_await run(owner, out.next, std::move(call), std::move(show), std::move(read), busy);  // unguarded: the step back guards its own reply
        co_return;
    }
    if (out.landing == Landing::Shown) show(reply);
    if (busy) busy->set(false);
}

}  // namespace qb
