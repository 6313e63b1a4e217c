#pragma once
#include "platform/record.h"

namespace login {

// The reply of sign-in and token refresh.
struct LoginResponse {
    struct Data {
        std::optional<QString> accessToken;
        std::optional<QString> tokenType;
        std::optional<qint64> expiresIn;
        static constexpr auto fields = std::tuple{qb::field("access_token", &Data::accessToken),
                                                  qb::field("token_type", &Data::tokenType),
                                                  qb::field("expires_in", &Data::expiresIn)};
    };

    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &LoginResponse::status),
                                              qb::field("message", &LoginResponse::message),
                                              qb::field("data", &LoginResponse::data)};

    static std::optional<LoginResponse> fromJson(const qb::Json& j) { return qb::fromJson<LoginResponse>(j); }
    // Unlike the other replies, "data" is left out when there is none.
    qb::Json toJson() const {
        qb::Json j = qb::toJson(*this);
        if (!data) j.erase("data");
        return j;
    }
    // The access token when the reply carries a usable one (present and not empty).
    std::optional<QString> token() const {
        if (!data || !data->accessToken || data->accessToken->isEmpty()) return std::nullopt;
        return data->accessToken;
    }
};

}  // namespace login
