#pragma once
// One contact, as its detail page shows it. Its links are held as they come.
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_detail {

struct User : LooseUser {};

struct Address : AddressShape {};

struct DataDetail : ContactShape<qb::Any, User, qb::Any, Address> {};

struct DetailContactResponse : Envelope<DataDetail> {};

}  // namespace contact::contact_detail

namespace contact {
using DetailContactResponse = contact_detail::DetailContactResponse;
}  // namespace contact
