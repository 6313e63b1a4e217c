#pragma once
// The harvest series of a site for a day or a month, from the energy-data service.
#include "platform/record.h"

namespace systemdata {

// One column of the harvest chart; its keys are in camel case.
struct ChartHrKwh {
    std::optional<QString> dateTime;
    std::optional<double> harvestRatio;
    std::optional<double> dataKwh;
    static constexpr auto fields = std::tuple{
        qb::field("dateTime", &ChartHrKwh::dateTime),
        qb::field("harvestRatio", &ChartHrKwh::harvestRatio),
        qb::field("dataKwh", &ChartHrKwh::dataKwh)};
};

}  // namespace systemdata

namespace systemdata::chart_harvest {

// The period's totals.
struct Header {
    std::optional<double> harvestRatio;
    std::optional<double> sumHarvest;
    static constexpr auto fields = std::tuple{
        qb::field("harvest_ratio", &Header::harvestRatio), qb::field("sum_harvest", &Header::sumHarvest)};
};

struct Data {
    std::optional<Header> header;
    QList<ChartHrKwh> chart;
    static constexpr auto fields = std::tuple{qb::field("header", &Data::header), qb::field("chart", &Data::chart)};
};

// `success`, not `status`, tells whether the reply holds data.
struct ChartHarvestResponse {
    std::optional<bool> success;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("success", &ChartHarvestResponse::success), qb::field("data", &ChartHarvestResponse::data)};
};

}  // namespace systemdata::chart_harvest

namespace systemdata {
using ChartHarvestResponse = chart_harvest::ChartHarvestResponse;
}  // namespace systemdata
