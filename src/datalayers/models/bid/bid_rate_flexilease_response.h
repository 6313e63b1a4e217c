/*
 * Describes the flexilease rate reply for the qb record reader: a status, a message and a page of
 * Datum rows, with JSON keys tied to members in the fields tuples. The page names
 * PageLinksTextNext as its link type, where the bid list leaves PagedList to its default.
 */
#pragma once
// The flexilease rate table: one row per lease year, in the server's order.
#include "datalayers/models/global/paged_list.h"

#include <QDate>
#include <QDateTime>

namespace bid::rate_flexilease {

struct Datum {
    std::optional<QString> id;
    // The year is the one whole number in the row; yield, price and total stay texts and have to
    // be parsed before any arithmetic.
    std::optional<qint64> year;
    std::optional<QString> yield;
    std::optional<QString> price;
    std::optional<QString> total;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("year", &Datum::year),
        qb::field("yield", &Datum::yield),
        qb::field("price", &Datum::price),
        qb::field("total", &Datum::total),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt)};
};

using Links = PageLinksTextNext;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum, Links>;

struct BidRateFlexileaseResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    // May be unset, so test it before reaching for the rows.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &BidRateFlexileaseResponse::status),
        qb::field("message", &BidRateFlexileaseResponse::message),
        qb::field("data", &BidRateFlexileaseResponse::data)};
};

}  // namespace bid::rate_flexilease

namespace bid {
using BidRateFlexileaseResponse = rate_flexilease::BidRateFlexileaseResponse;
}  // namespace bid
