#pragma once
// The links of one contact, each with its link type.
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_link {

// The link type of a link.
struct DatumLink : LinkTypeShape {};

// One link; `datumDefault` marks the contact's default link.
struct Datum : ContactLinkShape<qb::Any> {
    std::optional<DatumLink> link;
    static constexpr auto fields =
        std::tuple_cat(ContactLinkShape<qb::Any>::fields, std::tuple{qb::field("link", &Datum::link)});
};

using Links = PageLinks;
using Meta = PageMeta;
using LinkElement = PageLink;
using Data = PagedList<Datum>;

struct ContactLinkResponse : Envelope<Data> {};

}  // namespace contact::contact_link

namespace contact {
using ContactLinkResponse = contact_link::ContactLinkResponse;
}  // namespace contact
