/*
 * Reads the city look-up reply into nested records and writes it back. The list sits two levels
 * below `data`, at `data->cities->cities`: the first `cities` is the province, the second its
 * list. The record names are reused by the other region replies, so they live in a namespace of
 * their own and only `CityResponse` is made visible in `profile`.
 */
#pragma once
// The cities of one province: the province itself with its list.
#include "datalayers/models/profil/address_province_response.h"
#include "platform/record.h"

namespace profile::address_city {

using OptText = std::optional<QString>;

// The same coordinates as the province list.
using address_province::Meta;

struct City {
    OptText id;
    OptText code;
    OptText provinceCode;
    OptText name;
    std::optional<Meta> meta;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("id", &City::id),         qb::field("code", &City::code),
                   qb::field("province_code", &City::provinceCode), qb::field("name", &City::name),
                   qb::field("meta", &City::meta),     qb::field("created_at", &City::createdAt),
                   qb::field("updated_at", &City::updatedAt)};
};

// Despite its name this is one province: the id, code and name are the province's own.
struct Cities {
    OptText id;
    OptText code;
    OptText name;
    std::optional<Meta> meta;
    OptText createdAt;
    OptText updatedAt;
    // A plain list, unlike the optional members around it, so it can be looped over without a test
    // once the outer optionals hold values.
    QList<City> cities;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Cities::id),         qb::field("code", &Cities::code),
                   qb::field("name", &Cities::name),     qb::field("meta", &Cities::meta),
                   qb::field("created_at", &Cities::createdAt), qb::field("updated_at", &Cities::updatedAt),
                   qb::field("cities", &Cities::cities)};
};

struct Data {
    std::optional<Cities> cities;
    static constexpr auto fields = std::tuple{qb::field("cities", &Data::cities)};
};

struct CityResponse {
    std::optional<bool> status;
    OptText message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &CityResponse::status),
                                              qb::field("message", &CityResponse::message),
                                              qb::field("data", &CityResponse::data)};
    // The result is an optional: test it before reaching into the reply.
    static std::optional<CityResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::address_city

namespace profile {
using CityResponse = address_city::CityResponse;
}
