/*
 * Reads the district look-up reply into nested records and writes it back. The way down is
 * `data->districts->districts`: the outer record is the city, the inner list its districts.
 * `Province` and `Meta` are taken from the province header, so a change to their keys there
 * changes this reply too. `City` is defined again here because it differs from the one in the city
 * reply.
 */
#pragma once
// The districts of one city: the city with its province and its list.
#include "datalayers/models/profil/address_province_response.h"
#include "platform/record.h"

namespace profile::address_district {

using OptText = std::optional<QString>;

// The same region parts as the province list.
using address_province::Meta;
using address_province::Province;

// Adds an optional `province` to what the city reply's `City` holds. The two types share a name
// but live in separate namespaces and do not convert into each other.
struct City {
    OptText id;
    OptText code;
    OptText provinceCode;
    OptText name;
    std::optional<Meta> meta;
    OptText createdAt;
    OptText updatedAt;
    std::optional<Province> province;
    static constexpr auto fields =
        std::tuple{qb::field("id", &City::id),         qb::field("code", &City::code),
                   qb::field("province_code", &City::provinceCode), qb::field("name", &City::name),
                   qb::field("meta", &City::meta),     qb::field("created_at", &City::createdAt),
                   qb::field("updated_at", &City::updatedAt), qb::field("province", &City::province)};
};

// Points to its parent by `cityCode`, where a city uses `provinceCode`. The province and city
// records may also be nested in it, but both are optional, so the code is not a guarantee that the
// full record is present.
struct District {
    OptText id;
    OptText code;
    OptText cityCode;
    OptText name;
    std::optional<Meta> meta;
    OptText createdAt;
    OptText updatedAt;
    std::optional<Province> province;
    std::optional<City> city;
    static constexpr auto fields =
        std::tuple{qb::field("id", &District::id),         qb::field("code", &District::code),
                   qb::field("city_code", &District::cityCode), qb::field("name", &District::name),
                   qb::field("meta", &District::meta),     qb::field("created_at", &District::createdAt),
                   qb::field("updated_at", &District::updatedAt), qb::field("province", &District::province),
                   qb::field("city", &District::city)};
};

// Holds one city, not a set of them: `provinceCode` and `province` describe its parent, and only
// `districts` is the list.
struct Districts {
    OptText id;
    OptText code;
    OptText provinceCode;
    OptText name;
    std::optional<Meta> meta;
    OptText createdAt;
    OptText updatedAt;
    std::optional<Province> province;
    QList<District> districts;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Districts::id),         qb::field("code", &Districts::code),
                   qb::field("province_code", &Districts::provinceCode), qb::field("name", &Districts::name),
                   qb::field("meta", &Districts::meta),     qb::field("created_at", &Districts::createdAt),
                   qb::field("updated_at", &Districts::updatedAt), qb::field("province", &Districts::province),
                   qb::field("districts", &Districts::districts)};
};

// `districts` is optional here, so an absent city record can be told apart from a city whose list
// is empty.
struct Data {
    std::optional<Districts> districts;
    static constexpr auto fields = std::tuple{qb::field("districts", &Data::districts)};
};

struct DistrictResponse {
    std::optional<bool> status;
    OptText message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &DistrictResponse::status),
                                              qb::field("message", &DistrictResponse::message),
                                              qb::field("data", &DistrictResponse::data)};
    // Test the returned optional first, then `data` and `data->districts`, before using the inner
    // list.
    static std::optional<DistrictResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::address_district

namespace profile {
using DistrictResponse = address_district::DistrictResponse;
}
