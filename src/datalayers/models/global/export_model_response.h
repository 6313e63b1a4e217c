#pragma once
// The reply of the export and PDF report calls: `data` is the URL of the file the back end made.
#include "platform/record.h"

struct ExportModelResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<QString> data;
    static constexpr auto fields = std::tuple{qb::field("status", &ExportModelResponse::status),
                                              qb::field("message", &ExportModelResponse::message),
                                              qb::field("data", &ExportModelResponse::data)};
};
