#pragma once
// The reply of storing a contact: the stored contact, whose `id` is the new contact's id.
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_add {

struct Data {
    OptText userId;
    OptText type;
    OptText relation;
    OptText userContactId;
    OptText createdBy;
    OptText id;
    OptText updatedAt;
    OptText createdAt;
    static constexpr auto fields = std::tuple{
        qb::field("user_id", &Data::userId),
        qb::field("type", &Data::type),
        qb::field("relation", &Data::relation),
        qb::field("user_contact_id", &Data::userContactId),
        qb::field("created_by", &Data::createdBy),
        qb::field("id", &Data::id),
        qb::field("updated_at", &Data::updatedAt),
        qb::field("created_at", &Data::createdAt)};
};

struct AddContactResponse : Envelope<Data> {};

}  // namespace contact::contact_add

namespace contact {
using AddContactResponse = contact_add::AddContactResponse;
}  // namespace contact
