#pragma once
// The paging shape every paged list reply carries. The row type makes each reply's page a type
// of its own; the page links, paging state and page buttons have one shape everywhere.
#include "platform/record.h"

struct PageLink {
    std::optional<QString> url;
    std::optional<QString> label;
    std::optional<bool> active;
    static constexpr auto fields = std::tuple{qb::field("url", &PageLink::url), qb::field("label", &PageLink::label),
                                              qb::field("active", &PageLink::active)};
};

// `prev` and `next` keep whatever came (a URL or null).
struct PageLinks {
    std::optional<QString> first;
    std::optional<QString> last;
    qb::Any prev;
    qb::Any next;
    static constexpr auto fields = std::tuple{qb::field("first", &PageLinks::first), qb::field("last", &PageLinks::last),
                                              qb::field("prev", &PageLinks::prev), qb::field("next", &PageLinks::next)};
};

// The few replies whose `next` is text.
struct PageLinksTextNext {
    std::optional<QString> first;
    std::optional<QString> last;
    qb::Any prev;
    std::optional<QString> next;
    static constexpr auto fields =
        std::tuple{qb::field("first", &PageLinksTextNext::first), qb::field("last", &PageLinksTextNext::last),
                   qb::field("prev", &PageLinksTextNext::prev), qb::field("next", &PageLinksTextNext::next)};
};

struct PageMeta {
    std::optional<qint64> currentPage;
    std::optional<qint64> from;
    std::optional<qint64> lastPage;
    QList<PageLink> links;
    std::optional<QString> path;
    std::optional<qint64> perPage;
    std::optional<qint64> to;
    std::optional<qint64> total;
    static constexpr auto fields = std::tuple{
        qb::field("current_page", &PageMeta::currentPage), qb::field("from", &PageMeta::from),
        qb::field("last_page", &PageMeta::lastPage),       qb::field("links", &PageMeta::links),
        qb::field("path", &PageMeta::path),                qb::field("per_page", &PageMeta::perPage),
        qb::field("to", &PageMeta::to),                    qb::field("total", &PageMeta::total)};
};

template <class Row, class Links = PageLinks>
struct PagedList {
    QList<Row> data;
    std::optional<Links> links;
    std::optional<PageMeta> meta;
    static constexpr auto fields = std::tuple{qb::field("data", &PagedList::data), qb::field("links", &PagedList::links),
                                              qb::field("meta", &PagedList::meta)};
};

// The envelope of a reply whose `data` is `Data`.
template <class Data>
struct Envelope {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &Envelope::status),
                                              qb::field("message", &Envelope::message),
                                              qb::field("data", &Envelope::data)};
};
