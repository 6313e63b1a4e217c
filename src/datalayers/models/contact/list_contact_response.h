#pragma once
// The contact book: one page of contacts with their user, links and addresses.
#include "datalayers/models/global/paged_list.h"

#include <QDate>
#include <QDateTime>

namespace contact::contact_list {

// The contact's account; another user's one-time password is never kept.
struct User {
    std::optional<QString> id;
    qb::Any code;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    std::optional<QString> blocked;
    std::optional<QString> blockedReason;
    std::optional<QString> userId;
    std::optional<QString> referral;
    std::optional<qint64> countryIdOld;
    qb::Any province;
    std::optional<qint64> provinceIdOld;
    qb::Any city;
    std::optional<qint64> cityIdOld;
    qb::Any district;
    std::optional<qint64> districtIdOld;
    qb::Any village;
    std::optional<qint64> villageIdOld;
    std::optional<QString> address;
    std::optional<QString> firstName;
    std::optional<QString> middleName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    std::optional<QString> provinceId;
    std::optional<QString> cityId;
    std::optional<QString> districtId;
    std::optional<QString> villageId;
    std::optional<qint64> countryId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &User::id),
        qb::field("code", &User::code),
        qb::field("name", &User::name),
        qb::field("phone", &User::phone),
        qb::field("email", &User::email),
        qb::field("status", &User::status),
        qb::field("picture", &User::picture),
        qb::field("blocked", &User::blocked),
        qb::field("blocked_reason", &User::blockedReason),
        qb::field("user_id", &User::userId),
        qb::field("referral", &User::referral),
        qb::field("country_id_old", &User::countryIdOld),
        qb::field("province", &User::province),
        qb::field("province_id_old", &User::provinceIdOld),
        qb::field("city", &User::city),
        qb::field("city_id_old", &User::cityIdOld),
        qb::field("district", &User::district),
        qb::field("district_id_old", &User::districtIdOld),
        qb::field("village", &User::village),
        qb::field("village_id_old", &User::villageIdOld),
        qb::field("address", &User::address),
        qb::checked<qb::Any>("password_otp"),
        qb::field("first_name", &User::firstName),
        qb::field("middle_name", &User::middleName),
        qb::field("last_name", &User::lastName),
        qb::field("gender", &User::gender),
        qb::field("date_of_birth", &User::dateOfBirth),
        qb::field("country_id_old_2", &User::countryIdOld2),
        qb::field("province_id", &User::provinceId),
        qb::field("city_id", &User::cityId),
        qb::field("district_id", &User::districtId),
        qb::field("village_id", &User::villageId),
        qb::field("country_id", &User::countryId)};
};

struct DatumLink {
    std::optional<QString> id;
    std::optional<QString> contactId;
    std::optional<QString> linkId;
    std::optional<QString> value;
    std::optional<bool> datumDefault;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DatumLink::id),
        qb::field("contact_id", &DatumLink::contactId),
        qb::field("link_id", &DatumLink::linkId),
        qb::field("value", &DatumLink::value),
        qb::field("default", &DatumLink::datumDefault),
        qb::field("created_by", &DatumLink::createdBy),
        qb::field("updated_by", &DatumLink::updatedBy),
        qb::field("created_at", &DatumLink::createdAt),
        qb::field("updated_at", &DatumLink::updatedAt),
        qb::field("user_id", &DatumLink::userId)};
};

struct Address {
    std::optional<QString> id;
    std::optional<QString> contactId;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<QString> pic;
    std::optional<QString> phone;
    std::optional<QString> areal;
    std::optional<QString> harvest;
    std::optional<bool> favorite;
    std::optional<QString> notes;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Address::id),
        qb::field("contact_id", &Address::contactId),
        qb::field("name", &Address::name),
        qb::field("address", &Address::address),
        qb::field("latitude", &Address::latitude),
        qb::field("longitude", &Address::longitude),
        qb::field("pic", &Address::pic),
        qb::field("phone", &Address::phone),
        qb::field("areal", &Address::areal),
        qb::field("harvest", &Address::harvest),
        qb::field("favorite", &Address::favorite),
        qb::field("notes", &Address::notes),
        qb::field("created_by", &Address::createdBy),
        qb::field("updated_by", &Address::updatedBy),
        qb::field("created_at", &Address::createdAt),
        qb::field("updated_at", &Address::updatedAt),
        qb::field("user_id", &Address::userId)};
};

// One contact.
struct Datum {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> type;
    std::optional<QString> relation;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userContactId;
    std::optional<User> user;
    QList<DatumLink> links;
    QList<Address> addresses;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("user_id", &Datum::userId),
        qb::field("type", &Datum::type),
        qb::field("relation", &Datum::relation),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("user_contact_id", &Datum::userContactId),
        qb::field("user", &Datum::user),
        qb::field("links", &Datum::links),
        qb::field("addresses", &Datum::addresses)};
};

using Links = PageLinks;
using Meta = PageMeta;
using MetaLink = PageLink;
using Data = PagedList<Datum>;

struct ListContactResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &ListContactResponse::status),
        qb::field("message", &ListContactResponse::message),
        qb::field("data", &ListContactResponse::data)};
};

}  // namespace contact::contact_list

namespace contact {
using ListContactResponse = contact_list::ListContactResponse;
}  // namespace contact
