/*
 * Reads the JSON of a single stored link into optional members through one `fields` table, inside
 * the shared Envelope; unlike ContactLinkShape, the record has no `updated_by`.
 */
#pragma once
// The reply of storing a link: the stored link.
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_link_add {

struct Data {
    OptText contactId;
    OptText linkId;
    OptText value;
    // Bound to the key `default`, a C++ keyword that cannot name a member; unset is distinct from
    // false.
    std::optional<bool> datumDefault;
    OptText userId;
    OptText createdBy;
    OptText id;
    OptText updatedAt;
    OptText createdAt;
    static constexpr auto fields = std::tuple{
        qb::field("contact_id", &Data::contactId),
        qb::field("link_id", &Data::linkId),
        qb::field("value", &Data::value),
        qb::field("default", &Data::datumDefault),
        qb::field("user_id", &Data::userId),
        qb::field("created_by", &Data::createdBy),
        qb::field("id", &Data::id),
        qb::field("updated_at", &Data::updatedAt),
        qb::field("created_at", &Data::createdAt)};
};

struct ContactLinkAddResponse : Envelope<Data> {};

}  // namespace contact::contact_link_add

namespace contact {
using ContactLinkAddResponse = contact_link_add::ContactLinkAddResponse;
}  // namespace contact
