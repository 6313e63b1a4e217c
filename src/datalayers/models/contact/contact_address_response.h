#pragma once
// The addresses of one contact.
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_address {

// One address.
struct Datum : AddressShape {};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct ContactAddressResponse : Envelope<Data> {};

}  // namespace contact::contact_address

namespace contact {
using ContactAddressResponse = contact_address::ContactAddressResponse;
}  // namespace contact
