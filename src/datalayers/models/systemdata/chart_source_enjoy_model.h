/*
 * Models one reply that carries two charts, consumption and energy by source, each with its own
 * header and list of points. Presence checks run from the single figures up to the response:
 * points and headers check their numbers, Data checks its four parts, and the response checks
 * message and data. The point types and HeaderSource stand in `systemdata`; the general names
 * Header, Message and Data stay in the inner namespace.
 */
#pragma once
// The energy sources and the enjoyed (consumed) energy of a site for a day or a month.
#include "platform/record_required.h"

namespace systemdata {

// Enjoyed energy at one point.
struct ChartEnjoy {
    std::optional<QString> dateTime;
    std::optional<double> energyMeterKwh;
    static constexpr auto fields = std::tuple{
        qb::field("dateTime", &ChartEnjoy::dateTime), qb::field("energyMeterKwh", &ChartEnjoy::energyMeterKwh)};
    // A reading of 0.0 counts as present. The time is not part of the check.
    bool afterRead() const { return energyMeterKwh.has_value(); }
};

// Energy by source at one point: grid import and sun direct.
struct ChartSource {
    std::optional<QString> dateTime;
    std::optional<double> importKwh;
    std::optional<double> sunDirect;
    static constexpr auto fields = std::tuple{qb::field("dateTime", &ChartSource::dateTime),
                                              qb::field("importKwh", &ChartSource::importKwh),
                                              qb::field("sunDirect", &ChartSource::sunDirect)};
    // Both figures are needed: a point with `importKwh` 1.5 but no `sunDirect` fails, while 1.5
    // and 0.0 pass.
    bool afterRead() const { return qb::allPresent(importKwh, sunDirect); }
};

// The period's energy by source: grid import, sun direct, generator set, storage.
struct HeaderSource {
    // An ordinary member name here, although C++20 also gives `import` a meaning in module
    // declarations.
    std::optional<double> import;
    std::optional<double> sunDirect;
    std::optional<double> genset;
    std::optional<double> store;
    static constexpr auto fields = std::tuple{
        qb::field("import", &HeaderSource::import), qb::field("sunDirect", &HeaderSource::sunDirect),
        qb::field("genset", &HeaderSource::genset), qb::field("store", &HeaderSource::store)};
    // A site without a generator set must still have `genset` sent, as 0 for example; leaving it
    // out fails the whole header.
    bool afterRead() const { return qb::allPresent(import, sunDirect, genset, store); }
};

}  // namespace systemdata

namespace systemdata::chart_source_enjoy {

// Has no check of its own, so a message object without `text` is accepted and the text must be
// tested before use.
struct Message {
    std::optional<QString> text;
    static constexpr auto fields = std::tuple{qb::field("text", &Message::text)};
};

// The period's enjoyed energy.
struct Header {
    std::optional<double> sumEnjoy;
    static constexpr auto fields = std::tuple{qb::field("sumEnjoy", &Header::sumEnjoy)};
    bool afterRead() const { return sumEnjoy.has_value(); }
};

struct Data {
    std::optional<Header> header;
    // Read separately from `chartSource`. Nothing here compares their lengths or times, so do not
    // assume that equal positions mean the same moment.
    qb::RequiredList<ChartEnjoy> chartEnjoy;
    std::optional<HeaderSource> headerSource;
    qb::RequiredList<ChartSource> chartSource;
    static constexpr auto fields = std::tuple{
        qb::field("header", &Data::header), qb::field("chartEnjoy", &Data::chartEnjoy),
        qb::field("headerSource", &Data::headerSource), qb::field("chartSource", &Data::chartSource)};
    // One chart alone is not enough: both headers and both lists are required.
    bool afterRead() const { return qb::allPresent(header, chartEnjoy, headerSource, chartSource); }
};

struct ChartSourceEnjoyResponse {
    std::optional<bool> success;
    std::optional<Message> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("success", &ChartSourceEnjoyResponse::success),
                                              qb::field("message", &ChartSourceEnjoyResponse::message),
                                              qb::field("data", &ChartSourceEnjoyResponse::data)};
    // Does not look at `success`; that flag may be absent or false in a response that passes.
    bool afterRead() const { return qb::allPresent(message, data); }
};

}  // namespace systemdata::chart_source_enjoy

namespace systemdata {
using ChartSourceEnjoyResponse = chart_source_enjoy::ChartSourceEnjoyResponse;
}  // namespace systemdata
