/*
 * Describes the nested records of the reply and pairs their members with JSON keys in `fields`
 * tuples. A user row and its upline build on one key template and differ there only in the types
 * of the region and country ids. The row adds roles, an upline and downlines; a role can hold
 * further roles, one level deep. The upline and the downlines hold no users or roles themselves,
 * so the nesting ends with them.
 */
#pragma once
// The user list reply of user administration: one page of users with their roles, upline and
// downlines. Another user's `password_otp` (a reset credential) is neither read nor written back.
#include "datalayers/models/global/day_date.h"
#include "datalayers/models/global/paged_list.h"
#include "platform/record.h"

namespace users::list_users {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;

// Joins a user to a role and sits on the roles of a user row. A role nested in another role
// carries `FluffyPivot` instead, which holds two role ids.
struct PurplePivot {
    OptText userId;
    OptText roleId;
    static constexpr auto fields =
        std::tuple{qb::field("user_id", &PurplePivot::userId), qb::field("role_id", &PurplePivot::roleId)};
};

// `role__id` (two underscores) is a key of its own.
struct FluffyPivot {
    OptText roleId;
    OptText roleId2;
    // Both members have the same type and the keys differ by a single underscore, so the compiler
    // cannot catch a swap of the two.
    static constexpr auto fields =
        std::tuple{qb::field("role_id", &FluffyPivot::roleId), qb::field("role__id", &FluffyPivot::roleId2)};
};

// A role nested in another role. It has no `roles` list of its own, which ends the nesting.
struct RoleRole {
    OptText id;
    OptText name;
    OptText status;
    OptText desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    std::optional<FluffyPivot> pivot;
    static constexpr auto fields = std::tuple{
        qb::field("id", &RoleRole::id),
        qb::field("name", &RoleRole::name),
        qb::field("status", &RoleRole::status),
        qb::field("desc", &RoleRole::desc),
        qb::field("created_by", &RoleRole::createdBy),
        qb::field("updated_by", &RoleRole::updatedBy),
        qb::field("created_at", &RoleRole::createdAt),
        qb::field("updated_at", &RoleRole::updatedAt),
        qb::field("group_id", &RoleRole::groupId),
        qb::field("pivot", &RoleRole::pivot)};
};

struct DatumRole {
    OptText id;
    OptText name;
    OptText status;
    // Takes a value of any kind, while the nested `RoleRole` expects text under the same key; the
    // two role types are therefore not interchangeable.
    qb::Any desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    std::optional<PurplePivot> pivot;
    // A plain list has no separate state for a missing key, so code that holds this record sees
    // just an empty list in that case.
    QList<RoleRole> roles;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DatumRole::id),
        qb::field("name", &DatumRole::name),
        qb::field("status", &DatumRole::status),
        qb::field("desc", &DatumRole::desc),
        qb::field("created_by", &DatumRole::createdBy),
        qb::field("updated_by", &DatumRole::updatedBy),
        qb::field("created_at", &DatumRole::createdAt),
        qb::field("updated_at", &DatumRole::updatedAt),
        qb::field("group_id", &DatumRole::groupId),
        qb::field("pivot", &DatumRole::pivot),
        qb::field("roles", &DatumRole::roles)};
};

// A short contact card rather than a full user: no roles, region or downlines of its own. `id` and
// `user_id` are separate keys.
struct Downline {
    OptText id;
    OptText name;
    OptText email;
    OptText phone;
    OptText picture;
    OptText userId;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Downline::id),       qb::field("name", &Downline::name),
                   qb::field("email", &Downline::email), qb::field("phone", &Downline::phone),
                   qb::field("picture", &Downline::picture), qb::field("user_id", &Downline::userId)};
};

// The user keys that the row and its upline share; the upline takes the region ids and
// `country_id` as they come (`RegionId`, `CountryId`).
template <class RegionId, class CountryId>
struct UserKeys {
    OptText id;
    OptText code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    OptText blockedReason;
    OptText userId;
    OptText referral;
    // The ids ending in `_old` are integers for the row and the upline alike; the template
    // parameters touch only the ids without that suffix. In a row, `province_id_old` is thus an
    // integer and `province_id` a text.
    OptInt countryIdOld;
    OptText province;
    OptInt provinceIdOld;
    OptText city;
    OptInt cityIdOld;
    OptText district;
    OptInt districtIdOld;
    OptText village;
    OptInt villageIdOld;
    OptText address;
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    // Read as a date and time, written back as "yyyy-MM-dd".
    std::optional<shared::DayDate> dateOfBirth;
    qb::Any countryIdOld2;
    // The four region ids share one type parameter, so a new type for one changes all four. The
    // country has its own parameter because a row reads it as an integer and the regions as text.
    RegionId provinceId;
    RegionId cityId;
    RegionId districtId;
    RegionId villageId;
    CountryId countryId;
    // Inside the template `UserKeys` means the current instantiation, so the row and the upline
    // each get a tuple with their own member types. A member added above also needs its pair here,
    // or no key is tied to it.
    static constexpr auto fields = std::tuple{
        qb::field("id", &UserKeys::id),
        qb::field("code", &UserKeys::code),
        qb::field("name", &UserKeys::name),
        qb::field("phone", &UserKeys::phone),
        qb::field("email", &UserKeys::email),
        qb::field("status", &UserKeys::status),
        qb::field("picture", &UserKeys::picture),
        qb::field("blocked", &UserKeys::blocked),
        qb::field("blocked_reason", &UserKeys::blockedReason),
        qb::field("user_id", &UserKeys::userId),
        qb::field("referral", &UserKeys::referral),
        qb::field("country_id_old", &UserKeys::countryIdOld),
        qb::field("province", &UserKeys::province),
        qb::field("province_id_old", &UserKeys::provinceIdOld),
        qb::field("city", &UserKeys::city),
        qb::field("city_id_old", &UserKeys::cityIdOld),
        qb::field("district", &UserKeys::district),
        qb::field("district_id_old", &UserKeys::districtIdOld),
        qb::field("village", &UserKeys::village),
        qb::field("village_id_old", &UserKeys::villageIdOld),
        qb::field("address", &UserKeys::address),
        qb::field("first_name", &UserKeys::firstName),
        qb::field("middle_name", &UserKeys::middleName),
        qb::field("last_name", &UserKeys::lastName),
        qb::field("gender", &UserKeys::gender),
        qb::field("date_of_birth", &UserKeys::dateOfBirth),
        qb::field("country_id_old_2", &UserKeys::countryIdOld2),
        qb::field("province_id", &UserKeys::provinceId),
        qb::field("city_id", &UserKeys::cityId),
        qb::field("district_id", &UserKeys::districtId),
        qb::field("village_id", &UserKeys::villageId),
        qb::field("country_id", &UserKeys::countryId)};
};

// Adds nothing, so it uses the inherited `fields` as they are. It has no `upline` member; an
// optional stores its value in place, so a type could not hold an optional of itself.
struct Upline : UserKeys<qb::Any, qb::Any> {};

// One user row of the list.
struct Datum : UserKeys<OptText, OptInt> {
    OptText lastLogin;
    QList<DatumRole> roles;
    std::optional<Upline> upline;
    QList<Downline> downlines;
    // This tuple hides the inherited one, so the shared keys must be joined in by hand. With them
    // the row has 32 + 4 = 36 keys; without them only the last four would remain.
    static constexpr auto fields = std::tuple_cat(
        UserKeys<OptText, OptInt>::fields,
        std::tuple{qb::field("last_login", &Datum::lastLogin), qb::field("roles", &Datum::roles),
                   qb::field("upline", &Datum::upline), qb::field("downlines", &Datum::downlines)});
};

using Link = PageLink;
using Links = PageLinks;
using Meta = PageMeta;
using Data = PagedList<Datum>;
using ListUsersResponseModel = Envelope<Data>;

// The reader and writer of the whole reply, instantiated once (list_users_response_model.cpp).
std::optional<ListUsersResponseModel> readListUsers(const qb::Json& j);
qb::Json writeListUsers(const ListUsersResponseModel& reply);

}  // namespace users::list_users

namespace users {
using ListUsersResponseModel = list_users::ListUsersResponseModel;
}  // namespace users
