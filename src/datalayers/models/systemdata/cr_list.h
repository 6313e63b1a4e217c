/*
 * Models a flat reply: a success flag and a list of company and site records. There are no
 * presence checks, so callers test each optional before using it.
 */
#pragma once
// The customer references a company may watch.
#include "platform/record.h"

namespace systemdata::cr_list {

// One customer reference.
struct Datum {
    std::optional<QString> company;
    std::optional<QString> siteName;
    std::optional<double> capacity;  // kWp
    std::optional<double> harvestRatio;
    // A count, held as a whole number, while `capacity` and `harvestRatio` may have fractions.
    std::optional<qint64> sites;
    static constexpr auto fields = std::tuple{
        qb::field("company", &Datum::company), qb::field("siteName", &Datum::siteName),
        qb::field("capacity", &Datum::capacity), qb::field("harvestRatio", &Datum::harvestRatio),
        qb::field("sites", &Datum::sites)};
};

struct CrListResponse {
    std::optional<bool> success;
    // An absent list and an empty one look alike here; `success` is the separate sign to consult.
    QList<Datum> data;
    static constexpr auto fields =
        std::tuple{qb::field("success", &CrListResponse::success), qb::field("data", &CrListResponse::data)};
};

}  // namespace systemdata::cr_list

namespace systemdata {
using CrListResponse = cr_list::CrListResponse;
}  // namespace systemdata
