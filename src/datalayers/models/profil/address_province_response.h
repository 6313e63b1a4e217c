/*
 * Reads and writes the provinces, found at `data->provinces`, and supplies the `Meta` and
 * `Province` records that other region replies reuse.
 */
#pragma once
// The province list of the region look-up.
#include "platform/record.h"

namespace profile::address_province {

using OptText = std::optional<QString>;

struct Meta {
    OptText lat;
    // `long` is a C++ keyword and cannot name a member, so only the tuple carries the real key.
    OptText longitude;  // "long"
    static constexpr auto fields = std::tuple{qb::field("lat", &Meta::lat), qb::field("long", &Meta::longitude)};
};

// Also nested in the district reply, so a changed key here affects both.
struct Province {
    OptText id;
    OptText code;
    OptText name;
    std::optional<Meta> meta;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Province::id),     qb::field("code", &Province::code),
                   qb::field("name", &Province::name), qb::field("meta", &Province::meta),
                   qb::field("created_at", &Province::createdAt), qb::field("updated_at", &Province::updatedAt)};
};

// Holds the list directly, without the parent record that the city and district replies put in
// between.
struct Data {
    QList<Province> provinces;
    static constexpr auto fields = std::tuple{qb::field("provinces", &Data::provinces)};
};

struct ProvinceResponse {
    std::optional<bool> status;
    OptText message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &ProvinceResponse::status),
                                              qb::field("message", &ProvinceResponse::message),
                                              qb::field("data", &ProvinceResponse::data)};
    // Gives an optional, so the caller must test it before use.
    static std::optional<ProvinceResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::address_province

namespace profile {
using ProvinceResponse = address_province::ProvinceResponse;
}
