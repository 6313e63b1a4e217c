#pragma once
// Replies whose `data` is the URL of a file the back end made: the lead export and the PDF
// reports (the finance invoice print reads the same reply).
#include "platform/record.h"

namespace crm {

struct ExportModelResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<QString> data;
    static constexpr auto fields = std::tuple{qb::field("status", &ExportModelResponse::status),
                                              qb::field("message", &ExportModelResponse::message),
                                              qb::field("data", &ExportModelResponse::data)};
};

struct PrintResponseModelGlobal {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<QString> data;
    static constexpr auto fields = std::tuple{qb::field("status", &PrintResponseModelGlobal::status),
                                              qb::field("message", &PrintResponseModelGlobal::message),
                                              qb::field("data", &PrintResponseModelGlobal::data)};
};

}  // namespace crm
