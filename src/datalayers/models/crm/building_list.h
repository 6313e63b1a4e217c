#pragma once
// The buildings of a lead, bid or project, one page, each with its survey progress in percent.
#include "datalayers/models/crm/building_project.h"

namespace crm::building_list {

using Project = BuildingProject<struct ListTag>;

struct Datum {
    OptText id;
    OptText projectId;
    OptText name;
    OptText createdAt;
    OptText updatedAt;
    OptText createdBy;
    qb::Any updatedBy;
    OptInt progressBuildings;
    std::optional<Project> project;
    // The building's pictures, kept as they came; the detail reply decodes them.
    QList<qb::Any> images;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("project_id", &Datum::projectId),
        qb::field("name", &Datum::name),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("progress_buildings", &Datum::progressBuildings),
        qb::field("project", &Datum::project),
        qb::field("images", &Datum::images)};
};

using Data = PagedList<Datum>;
using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;

struct LeadBuildingListResponseModel : Envelope<Data> {
    static std::optional<LeadBuildingListResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::building_list

namespace crm {
using LeadBuildingListResponseModel = building_list::LeadBuildingListResponseModel;
}
