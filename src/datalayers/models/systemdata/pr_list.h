#pragma once
// The project references (monitored sites) of a company.
#include "platform/record.h"

namespace systemdata::pr_list {

// One monitored site; `projectName` is the site name the chart, details and export calls send.
struct Datum {
    std::optional<QString> projectId;
    std::optional<QString> projectName;
    std::optional<QString> displayName;
    std::optional<QString> capacity;  // text in this reply, unlike the others
    std::optional<double> harvestRatio;
    std::optional<bool> online;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &Datum::projectId), qb::field("project_name", &Datum::projectName),
        qb::field("display_name", &Datum::displayName), qb::field("capacity", &Datum::capacity),
        qb::field("harvestRatio", &Datum::harvestRatio), qb::field("online", &Datum::online)};
};

struct PrListResponse {
    std::optional<bool> success;
    std::optional<QString> header;
    QList<Datum> data;
    static constexpr auto fields = std::tuple{qb::field("success", &PrListResponse::success),
                                              qb::field("header", &PrListResponse::header),
                                              qb::field("data", &PrListResponse::data)};
};

}  // namespace systemdata::pr_list

namespace systemdata {
using PrListResponse = pr_list::PrListResponse;
}  // namespace systemdata
