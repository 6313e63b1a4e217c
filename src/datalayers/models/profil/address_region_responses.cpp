/*
 * Gives each region reply its `fromJson` and `toJson` by handing the record to the generic `qb`
 * functions.
 */
#include "datalayers/models/profil/address_city_response.h"
#include "datalayers/models/profil/address_district_response.h"
#include "datalayers/models/profil/address_province_response.h"
#include "datalayers/models/profil/address_village_response.h"

// The readers and writers of the four region replies, instantiated once.
namespace profile {

// `qb::` keeps the call from finding the member of the same name. `Scope` is needed because the
// definitions stand in `profile`, outside each reply's own namespace.
#define QB_REGION_REPLY(Scope, Reply)                                                 \
    std::optional<Scope::Reply> Scope::Reply::fromJson(const qb::Json& j) {           \
        return qb::fromJson<Scope::Reply>(j);                                         \
    }                                                                                 \
    qb::Json Scope::Reply::toJson() const { return qb::toJson(*this); }

QB_REGION_REPLY(address_province, ProvinceResponse)
QB_REGION_REPLY(address_city, CityResponse)
QB_REGION_REPLY(address_district, DistrictResponse)
QB_REGION_REPLY(address_village, VillageResponse)

#undef QB_REGION_REPLY

}  // namespace profile
