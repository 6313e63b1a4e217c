#pragma once
// The catalogue of link types ("https", "tel", "sms", "mailto", ...).
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_link_type {

struct Datum : LinkTypeShape {};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct ContactLinkTypeResponse : Envelope<Data> {};

}  // namespace contact::contact_link_type

namespace contact {
using ContactLinkTypeResponse = contact_link_type::ContactLinkTypeResponse;
}  // namespace contact
