/*
 * Models a chart reply whose figures are required: the response leads to a header total and a list
 * of points. The `afterRead` checks sit at several levels, so a point answers for its own value,
 * Data for its two parts and the response for its message and data. The header and point types
 * stand in `systemdata`, while the general names Message and Data stay in the inner namespace.
 */
#pragma once
// The excess energy (harvested but neither used nor stored) of a site for a day or a month.
#include "platform/record_required.h"

namespace systemdata {

// The period's excess energy.
struct HeaderExcess {
    std::optional<double> sumExcess;
    static constexpr auto fields = std::tuple{qb::field("sumExcess", &HeaderExcess::sumExcess)};
    // Tests presence, not size: a total of 0.0 passes, an absent one does not.
    bool afterRead() const { return sumExcess.has_value(); }
};

// Excess energy at one point.
struct ChartExcessKwh {
    std::optional<QString> dateTime;
    std::optional<double> excessKwh;
    static constexpr auto fields = std::tuple{
        qb::field("dateTime", &ChartExcessKwh::dateTime), qb::field("excessKwh", &ChartExcessKwh::excessKwh)};
    // Only the energy is required; a point without `dateTime` still passes, so check the time
    // before using it.
    bool afterRead() const { return excessKwh.has_value(); }
};

}  // namespace systemdata

namespace systemdata::chart_excess {

struct Message {
    std::optional<QString> text;
    static constexpr auto fields = std::tuple{qb::field("text", &Message::text)};
};

struct Data {
    std::optional<HeaderExcess> header;
    // A RequiredList, not a QList, as `afterRead` checks it for presence beside the header.
    qb::RequiredList<ChartExcessKwh> chartExcess;
    static constexpr auto fields =
        std::tuple{qb::field("header", &Data::header), qb::field("chartExcess", &Data::chartExcess)};
    bool afterRead() const { return qb::allPresent(header, chartExcess); }
};

struct ChartExcessResponse {
    std::optional<bool> success;
    std::optional<Message> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("success", &ChartExcessResponse::success),
                                              qb::field("message", &ChartExcessResponse::message),
                                              qb::field("data", &ChartExcessResponse::data)};
    // `success` is left out of the check, so a reply with success false passes if it has both
    // message and data. Callers must look at the flag themselves.
    bool afterRead() const { return qb::allPresent(message, data); }
};

}  // namespace systemdata::chart_excess

namespace systemdata {
using ChartExcessResponse = chart_excess::ChartExcessResponse;
}  // namespace systemdata
