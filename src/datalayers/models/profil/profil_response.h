/*
 * Maps the profile reply onto nested structs and back: the response holds the user, who holds the
 * referring user, the downlines and the roles. Each struct lists its JSON keys in a `fields` tuple
 * that qb's generic reader and writer follow, so a member, its kind and its key have to be changed
 * together. Users other than the signed-in one are described by UserKeysT, which takes the kinds
 * that vary as template parameters. The response's fromJson and toJson are the way in and out for
 * the whole tree.
 */
#pragma once
// The signed-in user's own profile: the profile index reply and its nested records. Ids, codes,
// flags and dates arrive as JSON text; `country_id` is the one integer of the user keys.
#include "platform/record.h"

#include <QDate>

namespace profile {

using OptText = std::optional<QString>;

// Links a DataRole to its user. The roles nested inside a DataRole use FluffyPivot instead,
// because the keys of their link differ.
struct PurplePivot {
    OptText userId;
    OptText roleId;
    static constexpr auto fields =
        std::tuple{qb::field("user_id", &PurplePivot::userId), qb::field("role_id", &PurplePivot::roleId)};
};

// `role__id` (two underscores) is a key of its own, distinct from `role_id`.
struct FluffyPivot {
    OptText roleId;
    // Only the strings in `fields` tell the two keys apart. Swapping them would still compile, as
    // both members are text, and would silently exchange the values.
    OptText roleId2;  // "role__id"
    static constexpr auto fields =
        std::tuple{qb::field("role_id", &FluffyPivot::roleId), qb::field("role__id", &FluffyPivot::roleId2)};
};

// A role inside another role. It has no role list of its own, so the nesting stops here:
// DataProfil::roles, then DataRole::roles, then nothing deeper.
struct RoleRole {
    OptText id;
    OptText name;
    std::optional<FluffyPivot> pivot;
    static constexpr auto fields = std::tuple{qb::field("id", &RoleRole::id), qb::field("name", &RoleRole::name),
                                              qb::field("pivot", &RoleRole::pivot)};
};

struct DataRole {
    OptText id;
    OptText name;
    OptText status;
    // Untyped, unlike the text members around it, so its kind has to be checked before it is used
    // as text.
    qb::Any desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    std::optional<PurplePivot> pivot;
    QList<RoleRole> roles;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataRole::id),
        qb::field("name", &DataRole::name),
        qb::field("status", &DataRole::status),
        qb::field("desc", &DataRole::desc),
        qb::field("created_by", &DataRole::createdBy),
        qb::field("updated_by", &DataRole::updatedBy),
        qb::field("created_at", &DataRole::createdAt),
        qb::field("updated_at", &DataRole::updatedAt),
        qb::field("group_id", &DataRole::groupId),
        qb::field("pivot", &DataRole::pivot),
        qb::field("roles", &DataRole::roles)};
};

// Another user's record: the profile's user keys, some of them looser, and the date of birth as
// a date. The referring user and the requester of a role request differ only in the kinds of the
// region ids and `country_id`.
template <class RegionId, class CountryId>
struct UserKeysT {
    // Members keep the JSON names in camel case, but the link is made by the strings in `fields`,
    // so renaming a member does not change what is read or written.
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
    // An integer here but qb::Any in DataProfil, as are the four region ids ending in `Old`. Such
    // differences keep the two structs from sharing one member list.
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
    // Another user's reset credential ("password_otp") is neither read nor written back.
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    // A QDate here but text in DataProfil, so code that handles both users needs two paths for the
    // date of birth.
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    // The four region ids share one kind per instantiation: qb::Any for Upline, optional text for
    // the requester of a role.
    RegionId provinceId;
    RegionId cityId;
    RegionId districtId;
    RegionId villageId;
    // A parameter of its own because it need not follow the region ids: the requester pairs text
    // region ids with an integer country.
    CountryId countryId;
    // Built separately for each instantiation, since a pointer to a member of one UserKeysT does
    // not fit another. A key added here reaches both the referring user and the requester.
    static constexpr auto fields = std::tuple{
        qb::field("id", &UserKeysT::id),
        qb::field("code", &UserKeysT::code),
        qb::field("name", &UserKeysT::name),
        qb::field("phone", &UserKeysT::phone),
        qb::field("email", &UserKeysT::email),
        qb::field("status", &UserKeysT::status),
        qb::field("picture", &UserKeysT::picture),
        qb::field("blocked", &UserKeysT::blocked),
        qb::field("blocked_reason", &UserKeysT::blockedReason),
        qb::field("user_id", &UserKeysT::userId),
        qb::field("referral", &UserKeysT::referral),
        qb::field("country_id_old", &UserKeysT::countryIdOld),
        qb::field("province", &UserKeysT::province),
        qb::field("province_id_old", &UserKeysT::provinceIdOld),
        qb::field("city", &UserKeysT::city),
        qb::field("city_id_old", &UserKeysT::cityIdOld),
        qb::field("district", &UserKeysT::district),
        qb::field("district_id_old", &UserKeysT::districtIdOld),
        qb::field("village", &UserKeysT::village),
        qb::field("village_id_old", &UserKeysT::villageIdOld),
        qb::field("address", &UserKeysT::address),
        qb::field("first_name", &UserKeysT::firstName),
        qb::field("middle_name", &UserKeysT::middleName),
        qb::field("last_name", &UserKeysT::lastName),
        qb::field("gender", &UserKeysT::gender),
        qb::field("date_of_birth", &UserKeysT::dateOfBirth),
        qb::field("country_id_old_2", &UserKeysT::countryIdOld2),
        qb::field("province_id", &UserKeysT::provinceId),
        qb::field("city_id", &UserKeysT::cityId),
        qb::field("district_id", &UserKeysT::districtId),
        qb::field("village_id", &UserKeysT::villageId),
        qb::field("country_id", &UserKeysT::countryId)};
};

using Upline = UserKeysT<qb::Any, qb::Any>;

// The signed-in user. Many keys match UserKeysT but differ in kind, so a change to a shared key
// usually has to be weighed in both places.
struct DataProfil {
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    // Text here, while UserKeysT leaves the same key untyped.
    OptText blockedReason;
    OptText userId;
    OptText referral;
    qb::Any countryIdOld;
    // The names of province, city, district and village are text in this struct but qb::Any in
    // UserKeysT; do not copy them across without converting.
    OptText province;
    qb::Any provinceIdOld;
    OptText city;
    qb::Any cityIdOld;
    OptText district;
    qb::Any districtIdOld;
    OptText village;
    qb::Any villageIdOld;
    OptText address;
    qb::Any passwordOtp;
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    // Kept as the text received; the profile page parses it.
    OptText dateOfBirth;
    qb::Any countryIdOld2;
    // The current region ids are text, whereas the older ones above, ending in `Old`, are untyped.
    OptText provinceId;
    OptText cityId;
    OptText districtId;
    OptText villageId;
    // An unset country differs from 0, so test the optional before using the number.
    std::optional<qint64> countryId;
    // Upline has neither an upline nor downlines, so the reply keeps only one step upwards and the
    // by-value member cannot recurse.
    std::optional<Upline> upline;
    // Each element stays exactly as decoded.
    QList<qb::Any> downlines;
    QList<DataRole> roles;
    // A member missing from this tuple would still compile but would be neither read nor written,
    // so keep it in step with the list above.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataProfil::id),
        qb::field("code", &DataProfil::code),
        qb::field("name", &DataProfil::name),
        qb::field("phone", &DataProfil::phone),
        qb::field("email", &DataProfil::email),
        qb::field("status", &DataProfil::status),
        qb::field("picture", &DataProfil::picture),
        qb::field("blocked", &DataProfil::blocked),
        qb::field("blocked_reason", &DataProfil::blockedReason),
        qb::field("user_id", &DataProfil::userId),
        qb::field("referral", &DataProfil::referral),
        qb::field("country_id_old", &DataProfil::countryIdOld),
        qb::field("province", &DataProfil::province),
        qb::field("province_id_old", &DataProfil::provinceIdOld),
        qb::field("city", &DataProfil::city),
        qb::field("city_id_old", &DataProfil::cityIdOld),
        qb::field("district", &DataProfil::district),
        qb::field("district_id_old", &DataProfil::districtIdOld),
        qb::field("village", &DataProfil::village),
        qb::field("village_id_old", &DataProfil::villageIdOld),
        qb::field("address", &DataProfil::address),
        qb::field("password_otp", &DataProfil::passwordOtp),
        qb::field("first_name", &DataProfil::firstName),
        qb::field("middle_name", &DataProfil::middleName),
        qb::field("last_name", &DataProfil::lastName),
        qb::field("gender", &DataProfil::gender),
        qb::field("date_of_birth", &DataProfil::dateOfBirth),
        qb::field("country_id_old_2", &DataProfil::countryIdOld2),
        qb::field("province_id", &DataProfil::provinceId),
        qb::field("city_id", &DataProfil::cityId),
        qb::field("district_id", &DataProfil::districtId),
        qb::field("village_id", &DataProfil::villageId),
        qb::field("country_id", &DataProfil::countryId),
        qb::field("upline", &DataProfil::upline),
        qb::field("downlines", &DataProfil::downlines),
        qb::field("roles", &DataProfil::roles)};
};

struct ProfilResponse {
    // Three states: unset, false and true. Testing the optional alone treats a held false like
    // true.
    std::optional<bool> status;
    OptText message;
    std::optional<DataProfil> data;
    static constexpr auto fields = std::tuple{qb::field("status", &ProfilResponse::status),
                                              qb::field("message", &ProfilResponse::message),
                                              qb::field("data", &ProfilResponse::data)};
    // The result can be empty, and a result that is there can still lack `data`; test both before
    // reaching the user.
    static std::optional<ProfilResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile
