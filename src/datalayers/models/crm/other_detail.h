/*
 * Nests three records, reply, subject and file, and gives them field tables that pair JSON keys
 * with members. The reply's table reaches the subjects through its list member, and a subject's
 * table reaches its files the same way, so one call on the reply covers the whole tree. The
 * reading and writing members of the reply are declared here and defined once in a source file.
 */
#pragma once
// The "Others" subjects of one building, each with notes and files; a plain list, not a page.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::other_detail {

struct FileElement {
    OptText id;
    OptText otherId;
    OptText file;
    OptText createdAt;
    OptText updatedAt;
    OptText extension;
    static constexpr auto fields = std::tuple{
        qb::field("id", &FileElement::id),
        qb::field("other_id", &FileElement::otherId),
        qb::field("file", &FileElement::file),
        qb::field("created_at", &FileElement::createdAt),
        qb::field("updated_at", &FileElement::updatedAt),
        qb::field("extension", &FileElement::extension)};
};

// Files are nested by value, and a file also names its subject in other_id; nothing here checks
// that this id equals the id of the enclosing subject.
struct Datum {
    OptText id;
    OptText projectId;
    OptText buildingId;
    OptText subject;
    OptText notes;
    OptText createdBy;
    // Takes any JSON value, unlike created_by, which is an optional text; check its kind before
    // using it as text.
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    QList<FileElement> files;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("project_id", &Datum::projectId),
        qb::field("building_id", &Datum::buildingId),
        qb::field("subject", &Datum::subject),
        qb::field("notes", &Datum::notes),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("files", &Datum::files)};
};

struct LeadBuildingSubcategoryOtherDetailResponse {
    OptBool status;
    OptText message;
    QList<Datum> data;
    static constexpr auto fields =
        std::tuple{qb::field("status", &LeadBuildingSubcategoryOtherDetailResponse::status),
                   qb::field("message", &LeadBuildingSubcategoryOtherDetailResponse::message),
                   qb::field("data", &LeadBuildingSubcategoryOtherDetailResponse::data)};
    // Gives nothing when the reply cannot be read, so test the result before using its list.
    static std::optional<LeadBuildingSubcategoryOtherDetailResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::other_detail

namespace crm {
using LeadBuildingSubcategoryOtherDetailResponse = other_detail::LeadBuildingSubcategoryOtherDetailResponse;
}
