/*
 * Turns the version check's reply from JSON into optional members and back, with the release's
 * details nested under `data`.
 */
#pragma once
#include "platform/record.h"

namespace login {

// The reply of the version check: the newest published version of the program.
struct VersionAppResponse {
    struct Version {
        std::optional<QString> app;
        std::optional<QString> maintainer;
        // Compare the parts as numbers: as texts "1.10.0" comes before "1.9.0", though 10 is
        // greater than 9.
        std::optional<QString> versions;  // "major.minor.patch"
        qb::Any url;                      // kept as it comes, whatever its kind
        std::optional<QString> description;
        std::optional<QString> updatedAt;  // kept unparsed
        static constexpr auto fields = std::tuple{
            qb::field("app", &Version::app),
            qb::field("maintainer", &Version::maintainer),
            qb::field("versions", &Version::versions),
            qb::field("url", &Version::url),
            qb::field("description", &Version::description),
            qb::field("updated_at", &Version::updatedAt)};
    };

    std::optional<bool> status;
    std::optional<QString> message;
    // Test this before `versions`, which can be missing on its own.
    std::optional<Version> data;
    static constexpr auto fields = std::tuple{qb::field("status", &VersionAppResponse::status),
                                              qb::field("message", &VersionAppResponse::message),
                                              qb::field("data", &VersionAppResponse::data)};

    // An empty result means no reply could be made of the JSON, which differs from a reply whose
    // `data` is empty.
    static std::optional<VersionAppResponse> fromJson(const qb::Json& j) { return qb::fromJson<VersionAppResponse>(j); }
    qb::Json toJson() const { return qb::toJson(*this); }
};

}  // namespace login
