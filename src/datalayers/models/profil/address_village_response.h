/*
 * Maps the reply that lists a district's villages onto nested records and back, with one struct
 * for each JSON object. Every struct pairs its members with JSON keys in a `fields` tuple, which
 * the generic reader and writer of qb work from. The nesting runs from the response through its
 * data to the district, which holds the village list beside its province and city. Apart from that
 * list the values are optional, so a caller has to test each level before going down to the next.
 */
#pragma once
// The villages of one district: the district with its province, city and list.
#include "platform/record.h"

namespace profile::address_village {

using OptText = std::optional<QString>;

struct CityMeta {
    OptText lat;
    // `long` is a C++ keyword, so the member needs a name other than its key; only the string in
    // `fields` ties the two together.
    OptText longitude;  // "long"
    // Stands below the members because the initializer of a static member inside the class sees
    // only names declared above it.
    static constexpr auto fields =
        std::tuple{qb::field("lat", &CityMeta::lat), qb::field("long", &CityMeta::longitude)};
};

// Kept apart from CityMeta for the extra key `pos`. The coordinates are text here too, so code
// that needs numbers has to convert them.
struct VillageMeta {
    OptText lat;
    OptText longitude;  // "long"
    OptText pos;
    static constexpr auto fields = std::tuple{qb::field("lat", &VillageMeta::lat),
                                              qb::field("long", &VillageMeta::longitude),
                                              qb::field("pos", &VillageMeta::pos)};
};

struct Province {
    OptText id;
    OptText code;
    OptText name;
    std::optional<CityMeta> meta;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Province::id),     qb::field("code", &Province::code),
                   qb::field("name", &Province::name), qb::field("meta", &Province::meta),
                   qb::field("created_at", &Province::createdAt), qb::field("updated_at", &Province::updatedAt)};
};

struct City {
    OptText id;
    OptText code;
    OptText provinceCode;
    OptText name;
    std::optional<CityMeta> meta;
    OptText createdAt;
    OptText updatedAt;
    // Held by value inside the optional, so Province must be a complete type, and therefore
    // defined, above City.
    std::optional<Province> province;
    static constexpr auto fields =
        std::tuple{qb::field("id", &City::id),         qb::field("code", &City::code),
                   qb::field("province_code", &City::provinceCode), qb::field("name", &City::name),
                   qb::field("meta", &City::meta),     qb::field("created_at", &City::createdAt),
                   qb::field("updated_at", &City::updatedAt), qb::field("province", &City::province)};
};

struct Village {
    OptText id;
    OptText code;
    // The district is given by code alone; a village carries no nested record of its parent.
    OptText districtCode;
    OptText name;
    std::optional<VillageMeta> meta;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Village::id),         qb::field("code", &Village::code),
                   qb::field("district_code", &Village::districtCode), qb::field("name", &Village::name),
                   qb::field("meta", &Village::meta),     qb::field("created_at", &Village::createdAt),
                   qb::field("updated_at", &Village::updatedAt)};
};

struct Villages {
    OptText id;
    OptText code;
    OptText cityCode;
    OptText name;
    std::optional<CityMeta> meta;
    OptText createdAt;
    OptText updatedAt;
    // Independent of the province that may sit inside `city`: either can be set without the other,
    // and nothing here compares them.
    std::optional<Province> province;
    std::optional<City> city;
    // A plain list, not an optional, so the type cannot tell a missing list from an empty one.
    QList<Village> villages;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Villages::id),         qb::field("code", &Villages::code),
                   qb::field("city_code", &Villages::cityCode), qb::field("name", &Villages::name),
                   qb::field("meta", &Villages::meta),     qb::field("created_at", &Villages::createdAt),
                   qb::field("updated_at", &Villages::updatedAt), qb::field("province", &Villages::province),
                   qb::field("city", &Villages::city),     qb::field("villages", &Villages::villages)};
};

struct Data {
    std::optional<Villages> villages;
    static constexpr auto fields = std::tuple{qb::field("villages", &Data::villages)};
};

struct VillageResponse {
    // Testing the optional itself asks only whether a status is held: a held false passes `if
    // (status)`. Read the value to learn the outcome.
    std::optional<bool> status;
    OptText message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &VillageResponse::status),
                                              qb::field("message", &VillageResponse::message),
                                              qb::field("data", &VillageResponse::data)};
    // An empty result means no reply at all, which is not the same as a reply whose status is
    // false. Check the result first, then `data`, then `data->villages`.
    static std::optional<VillageResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::address_village

namespace profile {
using VillageResponse = address_village::VillageResponse;
}
