#pragma once
#include "platform/record.h"

namespace profile {

// The reply of the profile update and the address update: only `status` and `message`.
struct UpdateProfilResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    static constexpr auto fields = std::tuple{qb::field("status", &UpdateProfilResponse::status),
                                              qb::field("message", &UpdateProfilResponse::message)};
    static std::optional<UpdateProfilResponse> fromJson(const qb::Json& j) {
        return qb::fromJson<UpdateProfilResponse>(j);
    }
    qb::Json toJson() const { return qb::toJson(*this); }
};

}  // namespace profile
