#pragma once
// The signed-in user's own profile: the profile index reply and its nested records. Ids, codes,
// flags and dates arrive as JSON text; `country_id` is the one integer of the user keys.
#include "platform/record.h"

#include <QDate>

namespace profile {

using OptText = std::optional<QString>;

struct PurplePivot {
    OptText userId;
    OptText roleId;
    static constexpr auto fields =
        std::tuple{qb::field("user_id", &PurplePivot::userId), qb::field("role_id", &PurplePivot::roleId)};
};

// `role__id` (two underscores) is a key of its own, distinct from `role_id`.
struct FluffyPivot {
    OptText roleId;
    OptText roleId2;  // "role__id"
    static constexpr auto fields =
        std::tuple{qb::field("role_id", &FluffyPivot::roleId), qb::field("role__id", &FluffyPivot::roleId2)};
};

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

// The referring user: the same user keys, some of them looser, and the date of birth as a date.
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
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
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

struct DataProfil {
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    OptText blockedReason;
    OptText userId;
    OptText referral;
    qb::Any countryIdOld;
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
    OptText provinceId;
    OptText cityId;
    OptText districtId;
    OptText villageId;
    std::optional<qint64> countryId;
    std::optional<Upline> upline;
    // Each element stays exactly as decoded.
    QList<qb::Any> downlines;
    QList<DataRole> roles;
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
    std::optional<bool> status;
    OptText message;
    std::optional<DataProfil> data;
    static constexpr auto fields = std::tuple{qb::field("status", &ProfilResponse::status),
                                              qb::field("message", &ProfilResponse::message),
                                              qb::field("data", &ProfilResponse::data)};
    static std::optional<ProfilResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile
