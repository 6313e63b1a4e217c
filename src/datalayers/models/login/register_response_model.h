/*
 * Turns the registration reply from JSON into optional members and back, with the account's values
 * nested under `data`.
 */
#pragma once
#include "platform/record.h"

namespace login {

// The reply of the registration.
struct RegisterResponseModel {
    struct Data {
        std::optional<QString> id;
        std::optional<QString> userId;
        std::optional<QString> referral;
        std::optional<QString> email;
        std::optional<QString> status;
        // A number here, while the shared user part keeps the same key as a text.
        std::optional<qint64> blocked;
        std::optional<QString> name;
        static constexpr auto fields = std::tuple{
            qb::field("id", &Data::id),       qb::field("user_id", &Data::userId), qb::field("referral", &Data::referral),
            qb::field("email", &Data::email), qb::field("status", &Data::status),  qb::field("blocked", &Data::blocked),
            qb::field("name", &Data::name)};
    };

    std::optional<bool> status;
    std::optional<QString> message;
    // Can be empty even when `status` is set, so test it before reading the account.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &RegisterResponseModel::status),
                                              qb::field("message", &RegisterResponseModel::message),
                                              qb::field("data", &RegisterResponseModel::data)};

    // The result is itself optional: test it before looking at `status`, which can be empty in
    // turn.
    static std::optional<RegisterResponseModel> fromJson(const qb::Json& j) {
        return qb::fromJson<RegisterResponseModel>(j);
    }
    qb::Json toJson() const { return qb::toJson(*this); }
};

}  // namespace login
