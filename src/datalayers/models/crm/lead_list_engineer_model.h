/*
 * Reads one page of users, going from the reply through its page to a user, then to that user's
 * roles and upline. Each struct carries a fields tuple that pairs a JSON key with the member that
 * receives it. The types are declared from the innermost outwards, since a struct held in
 * std::optional must be complete where it is used. The typed nesting is finite: a role holds one
 * further level of roles, and an upline holds no upline of its own.
 */
#pragma once
// The users that can be assigned as engineers to a lead, each with its roles, its upline and its
// downlines. `Datum` and `Upline` share their keys but not all their kinds. Other users'
// one-time codes are checked for their kind, never kept.
#include "datalayers/models/global/paged_list.h"

#include <QDate>

namespace crm::engineer_list {

using OptText = std::optional<QString>;

// Ties a user to a role. It hangs on the outer role, DatumRole, while the inner role carries a
// FluffyPivot instead.
struct PurplePivot {
    OptText userId;
    OptText roleId;
    static constexpr auto fields = std::tuple{
        qb::field("user_id", &PurplePivot::userId),
        qb::field("role_id", &PurplePivot::roleId)};
};

// `role__id` (two underscores) is a key of its own.
struct FluffyPivot {
    // Both members are text, so swapping their two keys below would still compile and silently
    // exchange the ids.
    OptText roleId;
    OptText roleRoleId;
    static constexpr auto fields = std::tuple{
        qb::field("role_id", &FluffyPivot::roleId),
        qb::field("role__id", &FluffyPivot::roleRoleId)};
};

// The inner role, found in the roles list of a DatumRole. It has no list of its own, which ends
// the nesting here.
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

// The outer role, held directly by a user. It differs from RoleRole in its pivot, in its loose
// desc and in the further roles it carries.
struct DatumRole {
    OptText id;
    OptText name;
    OptText status;
    // Loose here and text in RoleRole, so merging the two role types would change what one of them
    // accepts.
    qb::Any desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    std::optional<PurplePivot> pivot;
    // A walk over a user's roles that stops at DatumRole misses these.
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

// A user seen from below, as the upline of another. It has no roles or downlines, so those are
// known only for the listed user.
struct Upline {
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
    // The four other ids ending in _old are whole numbers here too, but loose in Datum. The plain
    // province, city, district and village ids are loose here and text in Datum, and the plain
    // country id is loose here and a whole number there. Code that handles both types has to
    // convert each side by itself.
    std::optional<qint64> countryIdOld;
    qb::Any province;
    std::optional<qint64> provinceIdOld;
    qb::Any city;
    std::optional<qint64> cityIdOld;
    qb::Any district;
    std::optional<qint64> districtIdOld;
    qb::Any village;
    std::optional<qint64> villageIdOld;
    OptText address;
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    std::optional<QDate> dateOfBirth;
    // A key of its own beside country_id_old and country_id. The three are read separately and
    // none is filled from another.
    qb::Any countryIdOld2;
    qb::Any provinceId;
    qb::Any cityId;
    qb::Any districtId;
    qb::Any villageId;
    qb::Any countryId;
    // The password_otp entry gives a key and a kind but no member, so the struct has no place
    // where that value could end up. The tuple has to stand below the members, because a static
    // initializer inside the class can name only what is already declared.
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
        qb::checked<qb::Any>("password_otp"),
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

// One engineer user; `downlines` is kept as it came.
struct Datum {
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
    // Loose, like the other ids ending in _old in this struct, so a reader must check the kind
    // before using one as a number.
    qb::Any countryIdOld;
    qb::Any province;
    qb::Any provinceIdOld;
    qb::Any city;
    qb::Any cityIdOld;
    qb::Any district;
    qb::Any districtIdOld;
    qb::Any village;
    qb::Any villageIdOld;
    OptText address;
    OptText firstName;
    // Loose although first_name and last_name are text, so building a full name needs a kind check
    // for this part alone.
    qb::Any middleName;
    OptText lastName;
    OptText gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    OptText provinceId;
    OptText cityId;
    OptText districtId;
    OptText villageId;
    // The one plain place id read as a whole number; the province, city, district and village ids
    // above are text.
    std::optional<qint64> countryId;
    QList<DatumRole> roles;
    // Held by value inside the optional, so each user has a copy of its upline, and two users with
    // the same upline do not share one object.
    std::optional<Upline> upline;
    // The elements are not turned into Datum, so a caller that needs a downline's name has to look
    // inside the raw value.
    QList<qb::Any> downlines;
    // The roles, upline and downlines entries follow the keys shared with Upline. A member added
    // above without an entry here still compiles but keeps its default value.
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("code", &Datum::code),
        qb::field("name", &Datum::name),
        qb::field("phone", &Datum::phone),
        qb::field("email", &Datum::email),
        qb::field("status", &Datum::status),
        qb::field("picture", &Datum::picture),
        qb::field("blocked", &Datum::blocked),
        qb::field("blocked_reason", &Datum::blockedReason),
        qb::field("user_id", &Datum::userId),
        qb::field("referral", &Datum::referral),
        qb::field("country_id_old", &Datum::countryIdOld),
        qb::field("province", &Datum::province),
        qb::field("province_id_old", &Datum::provinceIdOld),
        qb::field("city", &Datum::city),
        qb::field("city_id_old", &Datum::cityIdOld),
        qb::field("district", &Datum::district),
        qb::field("district_id_old", &Datum::districtIdOld),
        qb::field("village", &Datum::village),
        qb::field("village_id_old", &Datum::villageIdOld),
        qb::field("address", &Datum::address),
        qb::checked<qb::Any>("password_otp"),
        qb::field("first_name", &Datum::firstName),
        qb::field("middle_name", &Datum::middleName),
        qb::field("last_name", &Datum::lastName),
        qb::field("gender", &Datum::gender),
        qb::field("date_of_birth", &Datum::dateOfBirth),
        qb::field("country_id_old_2", &Datum::countryIdOld2),
        qb::field("province_id", &Datum::provinceId),
        qb::field("city_id", &Datum::cityId),
        qb::field("district_id", &Datum::districtId),
        qb::field("village_id", &Datum::villageId),
        qb::field("country_id", &Datum::countryId),
        qb::field("roles", &Datum::roles),
        qb::field("upline", &Datum::upline),
        qb::field("downlines", &Datum::downlines)};
};

using Meta = PageMeta;
using Links = PageLinks;
using Link = PageLink;
using Data = PagedList<Datum>;

struct LeadListEngineerModel {
    std::optional<bool> status;
    OptText message;
    // An empty optional is not the same as a page with no rows, so test this before reaching for
    // the rows.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &LeadListEngineerModel::status),
        qb::field("message", &LeadListEngineerModel::message),
        qb::field("data", &LeadListEngineerModel::data)};
};

}  // namespace crm::engineer_list

namespace crm {
using LeadListEngineerModel = engineer_list::LeadListEngineerModel;
}
