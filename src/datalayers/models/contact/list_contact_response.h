#pragma once
// The contact book: one page of contacts with their user, links and addresses.
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_list {

// The contact's account.
struct User : ContactBookUser {};

// The contact's own link; a list element that is not an object fails the reply.
struct DatumLink : ContactLinkShape<OptText> {};

struct Address : AddressShape {};

// One contact.
struct Datum : ContactShape<OptText, User, DatumLink, Address> {};

using Links = PageLinks;
using Meta = PageMeta;
using MetaLink = PageLink;
using Data = PagedList<Datum>;

struct ListContactResponse : Envelope<Data> {};

}  // namespace contact::contact_list

namespace contact {
using ListContactResponse = contact_list::ListContactResponse;
}  // namespace contact
