#pragma once
// The paged part of the product list replies: rows, page addresses and page state. The page
// buttons take `meta.links`; the other paging numbers are only checked.
#include "datalayers/models/global/paged_list.h"

namespace product {

// One page button: `url` absent for a page that leads nowhere.
using DataLinksMeta = PageLink;

// The page addresses are checked as texts; the lists page by `meta`.
struct DataLinks {
    static constexpr auto fields = std::tuple{qb::checked<QString>("first"), qb::checked<QString>("last"),
                                              qb::checked<QString>("prev"), qb::checked<QString>("next")};
};

struct DataMeta {
    std::optional<QString> path;
    std::optional<qint64> total;
    QList<DataLinksMeta> links;
    static constexpr auto fields = std::tuple{
        qb::checked<qint64>("current_page"), qb::checked<qint64>("from"),   qb::checked<qint64>("last_page"),
        qb::field("path", &DataMeta::path),  qb::checked<qint64>("per_page"), qb::checked<qint64>("to"),
        qb::field("total", &DataMeta::total), qb::field("links", &DataMeta::links)};
};

template <class Row>
struct Data {
    QList<Row> data;
    std::optional<DataLinks> links;
    std::optional<DataMeta> meta;
    static constexpr auto fields =
        std::tuple{qb::field("data", &Data::data), qb::field("links", &Data::links), qb::field("meta", &Data::meta)};

    qb::Json toMap() const { return qb::toJson(*this); }
    QString toJson() const { return QString::fromStdString(toMap().dump()); }
};

// A list reply that checks `message` but keeps only `status` and the page.
template <class Row>
struct ListResponse {
    std::optional<bool> status;
    std::optional<Data<Row>> data;
    static constexpr auto fields = std::tuple{qb::field("status", &ListResponse::status),
                                              qb::checked<QString>("message"), qb::field("data", &ListResponse::data)};
};

// A store, update or detail reply that checks `message` but keeps only `status` and `data`.
template <class D>
struct StatusResponse {
    std::optional<bool> status;
    std::optional<D> data;
    static constexpr auto fields = std::tuple{qb::field("status", &StatusResponse::status),
                                              qb::checked<QString>("message"), qb::field("data", &StatusResponse::data)};
};

}  // namespace product
