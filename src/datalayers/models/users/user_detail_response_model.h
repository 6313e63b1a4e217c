/*
 * Describes one user in full: personal and region data, roles with their nested roles, the upline
 * and the downlines. Both role types extend one template of shared keys, while the user and the
 * upline are written out separately because many of their shared keys differ in type. The `fields`
 * tuples tie members to JSON keys, and the outer reply adds a status and a text. Members typed as
 * `qb::Any` take no fixed kind, so callers have to look at the value before they use it.
 */
#pragma once
// One user as the administrator's detail page reads it. Another user's `password_otp` (a reset
// credential) is neither read nor written back.
#include "platform/record.h"

#include <QDate>

namespace users::user_detail {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;

// Joins a user to a role; it belongs to the roles directly under the user, not to the nested ones.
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
    // The two keys differ by one underscore and the members share a type, so a swapped pair would
    // still compile.
    static constexpr auto fields =
        std::tuple{qb::field("role_id", &FluffyPivot::roleId), qb::field("role__id", &FluffyPivot::roleId2)};
};

// The keys a role and its nested roles share; `Desc` is the one kind they differ in.
template <class Desc>
struct RoleKeys {
    OptText id;
    OptText name;
    OptText status;
    // Text in a nested role and a value of any kind in a role directly under the user, which is
    // why this type is a parameter.
    Desc desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    // Holds the nine shared keys. Both role types join this tuple into their own, so a key added
    // here reaches both of them.
    static constexpr auto fields =
        std::tuple{qb::field("id", &RoleKeys::id),
                   qb::field("name", &RoleKeys::name),
                   qb::field("status", &RoleKeys::status),
                   qb::field("desc", &RoleKeys::desc),
                   qb::field("created_by", &RoleKeys::createdBy),
                   qb::field("updated_by", &RoleKeys::updatedBy),
                   qb::field("created_at", &RoleKeys::createdAt),
                   qb::field("updated_at", &RoleKeys::updatedAt),
                   qb::field("group_id", &RoleKeys::groupId)};
};

// A role inside another role. Without a `roles` list of its own it is the deepest level.
struct RoleRole : RoleKeys<OptText> {
    std::optional<FluffyPivot> pivot;
    // A `fields` in the derived type hides the one of the base, so the shared tuple is joined in
    // first: 9 + 1 = 10 keys. Leaving it out would still compile but keep only `pivot`.
    static constexpr auto fields =
        std::tuple_cat(RoleKeys<OptText>::fields, std::tuple{qb::field("pivot", &RoleRole::pivot)});
};

// A role held directly by the user. It extends the same template as `RoleRole` but from another
// instantiation, so the two have no common base class and cannot be passed through one base
// pointer.
struct DataRole : RoleKeys<qb::Any> {
    std::optional<PurplePivot> pivot;
    QList<RoleRole> roles;
    static constexpr auto fields = std::tuple_cat(
        RoleKeys<qb::Any>::fields,
        std::tuple{qb::field("pivot", &DataRole::pivot), qb::field("roles", &DataRole::roles)});
};

// A flat contact card, with no further downlines below it.
struct Downline {
    OptText id;
    OptText name;
    OptText email;
    OptText phone;
    OptText picture;
    OptText userId;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Downline::id),           qb::field("name", &Downline::name),
                   qb::field("email", &Downline::email),     qb::field("phone", &Downline::phone),
                   qb::field("picture", &Downline::picture), qb::field("user_id", &Downline::userId)};
};

// Has the same 32 keys that open `DetailUser`, but not the same types, so do not merge the two
// without comparing them member by member. For example, `code` is text here and untyped there,
// while `referral` is the other way round.
struct Upline {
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
    qb::Any referral;
    OptInt countryIdOld;
    OptText province;
    OptInt provinceIdOld;
    OptText city;
    OptInt cityIdOld;
    OptText district;
    OptInt districtIdOld;
    OptText village;
    // The one `_old` region id here that is not an integer; `DetailUser` reads the same key as an
    // integer.
    qb::Any villageIdOld;
    OptText address;
    OptText firstName;
    qb::Any middleName;
    OptText lastName;
    OptText gender;
    // Holds a calendar day without a time, whereas `DetailUser` keeps its own date of birth as
    // text. Code that shows both has to format this one and take the other as it comes.
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    // These ids are untyped in the user as well, while the matching `_old` ids are mostly
    // integers. Do not assume that a value from one set fits the other.
    qb::Any provinceId;
    qb::Any cityId;
    qb::Any districtId;
    qb::Any villageId;
    qb::Any countryId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Upline::id),
        qb::field("code", &Upline::code),
        qb::field("name", &Upline::name),
        qb::field("phone", &Upline::phone),
        qb::field("email", &Upline::email),
        qb::field("status", &Upline::status),
        qb::field("picture", &Upline::picture),
        qb::field("blocked", &Upline::blocked),
        qb::field("blocked_reason", &Upline::blockedReason),
        qb::field("user_id", &Upline::userId),
        qb::field("referral", &Upline::referral),
        qb::field("country_id_old", &Upline::countryIdOld),
        qb::field("province", &Upline::province),
        qb::field("province_id_old", &Upline::provinceIdOld),
        qb::field("city", &Upline::city),
        qb::field("city_id_old", &Upline::cityIdOld),
        qb::field("district", &Upline::district),
        qb::field("district_id_old", &Upline::districtIdOld),
        qb::field("village", &Upline::village),
        qb::field("village_id_old", &Upline::villageIdOld),
        qb::field("address", &Upline::address),
        qb::field("first_name", &Upline::firstName),
        qb::field("middle_name", &Upline::middleName),
        qb::field("last_name", &Upline::lastName),
        qb::field("gender", &Upline::gender),
        qb::field("date_of_birth", &Upline::dateOfBirth),
        qb::field("country_id_old_2", &Upline::countryIdOld2),
        qb::field("province_id", &Upline::provinceId),
        qb::field("city_id", &Upline::cityId),
        qb::field("district_id", &Upline::districtId),
        qb::field("village_id", &Upline::villageId),
        qb::field("country_id", &Upline::countryId)};
};

// The user shown on the page. Its members follow the order of `Upline` and then add the last
// login, the roles, the upline and the downlines, which makes 36 keys.
struct DetailUser {
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    qb::Any blockedReason;
    OptText userId;
    OptText referral;
    OptInt countryIdOld;
    // The names of the province, city, district and village are untyped here but text in the
    // upline, so code written for one does not carry over to the other.
    qb::Any province;
    OptInt provinceIdOld;
    qb::Any city;
    OptInt cityIdOld;
    qb::Any district;
    OptInt districtIdOld;
    qb::Any village;
    OptInt villageIdOld;
    OptText address;
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    // Stays text, so no date arithmetic or validity check is possible until a caller parses it.
    OptText dateOfBirth;
    qb::Any countryIdOld2;
    qb::Any provinceId;
    qb::Any cityId;
    qb::Any districtId;
    qb::Any villageId;
    qb::Any countryId;
    OptText lastLogin;
    QList<DataRole> roles;
    // Empty when the user has no upline to show. The upline type has no `upline` member, so the
    // chain goes up one step only.
    std::optional<Upline> upline;
    QList<Downline> downlines;
    // Each member needs its pair here with the exact key. A member without a pair still compiles,
    // but no key is tied to it.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DetailUser::id),
        qb::field("code", &DetailUser::code),
        qb::field("name", &DetailUser::name),
        qb::field("phone", &DetailUser::phone),
        qb::field("email", &DetailUser::email),
        qb::field("status", &DetailUser::status),
        qb::field("picture", &DetailUser::picture),
        qb::field("blocked", &DetailUser::blocked),
        qb::field("blocked_reason", &DetailUser::blockedReason),
        qb::field("user_id", &DetailUser::userId),
        qb::field("referral", &DetailUser::referral),
        qb::field("country_id_old", &DetailUser::countryIdOld),
        qb::field("province", &DetailUser::province),
        qb::field("province_id_old", &DetailUser::provinceIdOld),
        qb::field("city", &DetailUser::city),
        qb::field("city_id_old", &DetailUser::cityIdOld),
        qb::field("district", &DetailUser::district),
        qb::field("district_id_old", &DetailUser::districtIdOld),
        qb::field("village", &DetailUser::village),
        qb::field("village_id_old", &DetailUser::villageIdOld),
        qb::field("address", &DetailUser::address),
        qb::field("first_name", &DetailUser::firstName),
        qb::field("middle_name", &DetailUser::middleName),
        qb::field("last_name", &DetailUser::lastName),
        qb::field("gender", &DetailUser::gender),
        qb::field("date_of_birth", &DetailUser::dateOfBirth),
        qb::field("country_id_old_2", &DetailUser::countryIdOld2),
        qb::field("province_id", &DetailUser::provinceId),
        qb::field("city_id", &DetailUser::cityId),
        qb::field("district_id", &DetailUser::districtId),
        qb::field("village_id", &DetailUser::villageId),
        qb::field("country_id", &DetailUser::countryId),
        qb::field("last_login", &DetailUser::lastLogin),
        qb::field("roles", &DetailUser::roles),
        qb::field("upline", &DetailUser::upline),
        qb::field("downlines", &DetailUser::downlines)};
};

struct UsersDetailResponseModel {
    std::optional<bool> status;
    OptText message;
    // The user record is optional apart from `status`, so test it before use even when the status
    // is true.
    std::optional<DetailUser> data;
    static constexpr auto fields = std::tuple{qb::field("status", &UsersDetailResponseModel::status),
                                              qb::field("message", &UsersDetailResponseModel::message),
                                              qb::field("data", &UsersDetailResponseModel::data)};
};

}  // namespace users::user_detail

namespace users {
using UsersDetailResponseModel = user_detail::UsersDetailResponseModel;
using DetailUser = user_detail::DetailUser;
}  // namespace users
