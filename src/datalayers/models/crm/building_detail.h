/*
 * Describes a building as a nested record: its own keys, the project it belongs to and a typed
 * list of pictures, all wrapped in Envelope. Project and Image come first because BuildingDetail
 * names them as member types. The building list leaves each picture as qb::Any; here every picture
 * has named members.
 */
#pragma once
// One building with its survey pictures.
#include "datalayers/models/crm/building_project.h"

namespace crm::building_detail {

using Project = BuildingProject<struct DetailTag>;

// One survey picture; sorted by the callers by `category` and `categorySub`.
struct Image {
    OptText id;
    OptText projectId;
    OptText type;
    OptText category;
    OptText image;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText desc;
    qb::Any projectConnectionId;
    OptText buildingId;
    // Left open as qb::Any, while the picture in the calculation reply takes this key as text. The
    // two Image structs are therefore not interchangeable.
    qb::Any calculationId;
    OptText categorySub;
    OptText extension;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Image::id),
        qb::field("project_id", &Image::projectId),
        qb::field("type", &Image::type),
        qb::field("category", &Image::category),
        qb::field("image", &Image::image),
        qb::field("created_by", &Image::createdBy),
        qb::field("updated_by", &Image::updatedBy),
        qb::field("created_at", &Image::createdAt),
        qb::field("updated_at", &Image::updatedAt),
        qb::field("desc", &Image::desc),
        qb::field("project_connection_id", &Image::projectConnectionId),
        qb::field("building_id", &Image::buildingId),
        qb::field("calculation_id", &Image::calculationId),
        qb::field("category_sub", &Image::categorySub),
        qb::field("extension", &Image::extension)};
};

struct BuildingDetail {
    OptText id;
    OptText projectId;
    OptText name;
    OptText createdAt;
    OptText updatedAt;
    OptText createdBy;
    qb::Any updatedBy;
    // Can be empty, so check it before reading through it.
    std::optional<Project> project;
    // A plain list rather than an optional, so an empty one cannot say whether the key was missing
    // or held no pictures.
    QList<Image> images;
    // Has to follow the members: the initializer of a static member sees only names already
    // declared in the class.
    static constexpr auto fields = std::tuple{
        qb::field("id", &BuildingDetail::id),
        qb::field("project_id", &BuildingDetail::projectId),
        qb::field("name", &BuildingDetail::name),
        qb::field("created_at", &BuildingDetail::createdAt),
        qb::field("updated_at", &BuildingDetail::updatedAt),
        qb::field("created_by", &BuildingDetail::createdBy),
        qb::field("updated_by", &BuildingDetail::updatedBy),
        qb::field("project", &BuildingDetail::project),
        qb::field("images", &BuildingDetail::images)};
};

struct LeadBuildingDetailResponseModel : Envelope<BuildingDetail> {
    static std::optional<LeadBuildingDetailResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::building_detail

namespace crm {
using LeadBuildingDetailResponseModel = building_detail::LeadBuildingDetailResponseModel;
}
