#pragma once
// The open contact: its detail, links and addresses. A contact opens once its detail has come
// (a failed load leaves the one shown); opening empties all of it, and a reply taken under the
// contact opened before writes nothing.
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/contact_link_response.h"
#include "datalayers/models/contact/detail_contact_response.h"
#include "platform/state_group.h"

#include <QString>

struct ContactOpenState : qb::Group<ContactOpenState> {
    using Group::Group;
    qb::GroupRx<QString> contactId;
    qb::GroupRx<contact::contact_detail::DataDetail> contactDetail;
    // `meta.total` of the last reply of each list.
    qb::GroupRxList<contact::contact_link::Datum> contactLinkList;
    qb::GroupRx<int> totalLink{0};
    qb::GroupRxList<contact::contact_address::Datum> contactAddressList;
    qb::GroupRx<int> totalAddress{0};
};
