#pragma once
// The energy-data service's answer to which company an e-mail belongs to.
#include "platform/record.h"

namespace systemdata::verify_user {

struct Data {
    std::optional<QString> email;
    std::optional<QString> company;
    static constexpr auto fields = std::tuple{qb::field("email", &Data::email), qb::field("company", &Data::company)};
};

// `message` is plain text here, not an object.
struct VerifyUserResponse {
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("success", &VerifyUserResponse::success),
                                              qb::field("message", &VerifyUserResponse::message),
                                              qb::field("data", &VerifyUserResponse::data)};
};

}  // namespace systemdata::verify_user

namespace systemdata {
using VerifyUserResponse = verify_user::VerifyUserResponse;
}  // namespace systemdata
