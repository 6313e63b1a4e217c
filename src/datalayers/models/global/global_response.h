#pragma once
#include "platform/record.h"

// The reply of store, update, delete and similar calls: only `status` and `message`.
struct GlobalResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    static constexpr auto fields = std::tuple{qb::field("status", &GlobalResponse::status),
                                              qb::field("message", &GlobalResponse::message)};
    static std::optional<GlobalResponse> fromJson(const qb::Json& j) { return qb::fromJson<GlobalResponse>(j); }
    qb::Json toJson() const { return qb::toJson(*this); }
};
