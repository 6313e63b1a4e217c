#pragma once
// Shapes that several contact replies share. Each reply derives its own record from one of them,
// so namesakes of different replies stay different types while their keys are listed once. The
// template arguments are the kinds on which the replies differ.
#include "platform/record.h"

#include <QDate>

namespace contact {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;

// A user account: the 33 keys every user record of the contact replies carries. Another user's
// one-time password is checked for its kind but never kept.
template <class BlockedReason, class OldRegionId, class MiddleName, class RegionId, class CountryId>
struct UserShape {
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    BlockedReason blockedReason;
    OptText userId;
    OptText referral;
    OldRegionId countryIdOld;
    qb::Any province;
    OldRegionId provinceIdOld;
    qb::Any city;
    OldRegionId cityIdOld;
    qb::Any district;
    OldRegionId districtIdOld;
    qb::Any village;
    OldRegionId villageIdOld;
    OptText address;
    OptText firstName;
    MiddleName middleName;
    OptText lastName;
    OptText gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    RegionId provinceId;
    RegionId cityId;
    RegionId districtId;
    RegionId villageId;
    CountryId countryId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &UserShape::id),
        qb::field("code", &UserShape::code),
        qb::field("name", &UserShape::name),
        qb::field("phone", &UserShape::phone),
        qb::field("email", &UserShape::email),
        qb::field("status", &UserShape::status),
        qb::field("picture", &UserShape::picture),
        qb::field("blocked", &UserShape::blocked),
        qb::field("blocked_reason", &UserShape::blockedReason),
        qb::field("user_id", &UserShape::userId),
        qb::field("referral", &UserShape::referral),
        qb::field("country_id_old", &UserShape::countryIdOld),
        qb::field("province", &UserShape::province),
        qb::field("province_id_old", &UserShape::provinceIdOld),
        qb::field("city", &UserShape::city),
        qb::field("city_id_old", &UserShape::cityIdOld),
        qb::field("district", &UserShape::district),
        qb::field("district_id_old", &UserShape::districtIdOld),
        qb::field("village", &UserShape::village),
        qb::field("village_id_old", &UserShape::villageIdOld),
        qb::field("address", &UserShape::address),
        qb::checked<qb::Any>("password_otp"),
        qb::field("first_name", &UserShape::firstName),
        qb::field("middle_name", &UserShape::middleName),
        qb::field("last_name", &UserShape::lastName),
        qb::field("gender", &UserShape::gender),
        qb::field("date_of_birth", &UserShape::dateOfBirth),
        qb::field("country_id_old_2", &UserShape::countryIdOld2),
        qb::field("province_id", &UserShape::provinceId),
        qb::field("city_id", &UserShape::cityId),
        qb::field("district_id", &UserShape::districtId),
        qb::field("village_id", &UserShape::villageId),
        qb::field("country_id", &UserShape::countryId)};
};

// One address of a contact; the same keys and kinds in every reply.
struct AddressShape {
    OptText id;
    OptText contactId;
    OptText name;
    OptText address;
    OptText latitude;
    OptText longitude;
    OptText pic;
    OptText phone;
    OptText areal;
    OptText harvest;
    std::optional<bool> favorite;
    OptText notes;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &AddressShape::id),
        qb::field("contact_id", &AddressShape::contactId),
        qb::field("name", &AddressShape::name),
        qb::field("address", &AddressShape::address),
        qb::field("latitude", &AddressShape::latitude),
        qb::field("longitude", &AddressShape::longitude),
        qb::field("pic", &AddressShape::pic),
        qb::field("phone", &AddressShape::phone),
        qb::field("areal", &AddressShape::areal),
        qb::field("harvest", &AddressShape::harvest),
        qb::field("favorite", &AddressShape::favorite),
        qb::field("notes", &AddressShape::notes),
        qb::field("created_by", &AddressShape::createdBy),
        qb::field("updated_by", &AddressShape::updatedBy),
        qb::field("created_at", &AddressShape::createdAt),
        qb::field("updated_at", &AddressShape::updatedAt),
        qb::field("user_id", &AddressShape::userId)};
};

// A contact: a row of the contact book or one contact shown alone.
template <class UpdatedBy, class User, class Link, class Address>
struct ContactShape {
    OptText id;
    OptText userId;
    OptText type;
    OptText relation;
    OptText createdBy;
    UpdatedBy updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userContactId;
    std::optional<User> user;
    QList<Link> links;
    QList<Address> addresses;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContactShape::id),
        qb::field("user_id", &ContactShape::userId),
        qb::field("type", &ContactShape::type),
        qb::field("relation", &ContactShape::relation),
        qb::field("created_by", &ContactShape::createdBy),
        qb::field("updated_by", &ContactShape::updatedBy),
        qb::field("created_at", &ContactShape::createdAt),
        qb::field("updated_at", &ContactShape::updatedAt),
        qb::field("user_contact_id", &ContactShape::userContactId),
        qb::field("user", &ContactShape::user),
        qb::field("links", &ContactShape::links),
        qb::field("addresses", &ContactShape::addresses)};
};

// A link of a contact: its type, its value and whether it is the default one.
template <class UpdatedBy>
struct ContactLinkShape {
    OptText id;
    OptText contactId;
    OptText linkId;
    OptText value;
    std::optional<bool> datumDefault;
    OptText createdBy;
    UpdatedBy updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContactLinkShape::id),
        qb::field("contact_id", &ContactLinkShape::contactId),
        qb::field("link_id", &ContactLinkShape::linkId),
        qb::field("value", &ContactLinkShape::value),
        qb::field("default", &ContactLinkShape::datumDefault),
        qb::field("created_by", &ContactLinkShape::createdBy),
        qb::field("updated_by", &ContactLinkShape::updatedBy),
        qb::field("created_at", &ContactLinkShape::createdAt),
        qb::field("updated_at", &ContactLinkShape::updatedAt),
        qb::field("user_id", &ContactLinkShape::userId)};
};

// A link type of the catalogue: `page` is the scheme a link of this type opens with, `desc` the
// text put before the value of a web link.
struct LinkTypeShape {
    OptText id;
    OptText name;
    OptText icon;
    OptText type;
    OptText page;
    OptText desc;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &LinkTypeShape::id),
        qb::field("name", &LinkTypeShape::name),
        qb::field("icon", &LinkTypeShape::icon),
        qb::field("type", &LinkTypeShape::type),
        qb::field("page", &LinkTypeShape::page),
        qb::field("desc", &LinkTypeShape::desc),
        qb::field("created_by", &LinkTypeShape::createdBy),
        qb::field("updated_by", &LinkTypeShape::updatedBy),
        qb::field("created_at", &LinkTypeShape::createdAt),
        qb::field("updated_at", &LinkTypeShape::updatedAt)};
};

// The user records' kinds as the replies declare them.
using ContactBookUser = UserShape<OptText, OptInt, OptText, OptText, OptInt>;
using LooseUser = UserShape<qb::Any, OptInt, OptText, qb::Any, qb::Any>;
using FoundUser = UserShape<qb::Any, qb::Any, qb::Any, OptText, OptInt>;

}  // namespace contact
