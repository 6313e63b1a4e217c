/*
 * Describes one page of contact rows as pairs of JSON key and member, wrapped twice: PagedList
 * holds the rows and Envelope holds the page. A caller goes in through fromJson and must test the
 * returned optional before walking down to a row.
 */
#pragma once
// The engineering contact persons of a lead, bid or project, one page.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::contact_person_list {

struct Datum {
    OptText id;
    OptText projectId;
    OptText name;
    OptText phone;
    OptText desc;
    OptText createdBy;
    // Takes whatever kind of value came, unlike created_by, so code that shows it must look at the
    // kind first.
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("project_id", &Datum::projectId),
        qb::field("name", &Datum::name),
        qb::field("phone", &Datum::phone),
        qb::field("desc", &Datum::desc),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt)};
};

using Data = PagedList<Datum>;
using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;

struct LeadContactEngineerLeadListResponseModel : Envelope<Data> {
    static std::optional<LeadContactEngineerLeadListResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::contact_person_list

namespace crm {
using LeadContactEngineerLeadListResponseModel = contact_person_list::LeadContactEngineerLeadListResponseModel;
}
