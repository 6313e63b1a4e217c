#pragma once
// The addresses of one contact.
#include "datalayers/models/global/paged_list.h"

#include <QDate>
#include <QDateTime>

namespace contact::contact_address {

// One address.
struct Datum {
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
        qb::field("id", &Datum::id),
        qb::field("contact_id", &Datum::contactId),
        qb::field("name", &Datum::name),
        qb::field("address", &Datum::address),
        qb::field("latitude", &Datum::latitude),
        qb::field("longitude", &Datum::longitude),
        qb::field("pic", &Datum::pic),
        qb::field("phone", &Datum::phone),
        qb::field("areal", &Datum::areal),
        qb::field("harvest", &Datum::harvest),
        qb::field("favorite", &Datum::favorite),
        qb::field("notes", &Datum::notes),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("user_id", &Datum::userId)};
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct ContactAddressResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &ContactAddressResponse::status),
        qb::field("message", &ContactAddressResponse::message),
        qb::field("data", &ContactAddressResponse::data)};
};

}  // namespace contact::contact_address

namespace contact {
using ContactAddressResponse = contact_address::ContactAddressResponse;
}  // namespace contact
