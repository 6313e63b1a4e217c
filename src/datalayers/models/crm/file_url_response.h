#pragma once
// The PDF reports' reply, whose `data` is the URL of the file the back end made (the finance
// invoice print reads the same reply); the lead export answers an `ExportModelResponse`.
#include "datalayers/models/global/export_model_response.h"
#include "platform/record.h"

namespace crm {

struct PrintResponseModelGlobal {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<QString> data;
    static constexpr auto fields = std::tuple{qb::field("status", &PrintResponseModelGlobal::status),
                                              qb::field("message", &PrintResponseModelGlobal::message),
                                              qb::field("data", &PrintResponseModelGlobal::data)};
};

// The reply of the payment confirmation review calls: `status` and `message` only.
struct PrintResponseModelGlobalGet {
    std::optional<bool> status;
    std::optional<QString> message;
    static constexpr auto fields = std::tuple{qb::field("status", &PrintResponseModelGlobalGet::status),
                                              qb::field("message", &PrintResponseModelGlobalGet::message)};
};

}  // namespace crm
