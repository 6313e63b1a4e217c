/*
 * Maps the document list reply onto plain structs through their fields tuples, which pair a JSON
 * key with a member. The rows sit directly in data as a list, with no page object around them, so
 * there are no page links or page figures to follow.
 */
#pragma once
// The documents of a lead, bid or project.
#include "platform/record.h"

#include <QDate>

namespace crm::lead_document {

using OptText = std::optional<QString>;

struct Datum {
    OptText id;
    OptText projectId;
    OptText type;
    OptText category;
    // This key and desc take a value of whatever kind, while category beside it is text or absent.
    qb::Any categorySub;
    OptText file;
    std::optional<QDate> date;  // written back as the date alone
    qb::Any desc;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText extension;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("project_id", &Datum::projectId),
        qb::field("type", &Datum::type),
        qb::field("category", &Datum::category),
        qb::field("category_sub", &Datum::categorySub),
        qb::field("file", &Datum::file),
        qb::field("date", &Datum::date),
        qb::field("desc", &Datum::desc),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("extension", &Datum::extension)};
};

struct LeadDocumentResponseModel {
    std::optional<bool> status;
    OptText message;
    // A list has no absent state of its own, so callers test it for empty, while status and
    // message can be missing.
    QList<Datum> data;
    static constexpr auto fields = std::tuple{qb::field("status", &LeadDocumentResponseModel::status),
                                              qb::field("message", &LeadDocumentResponseModel::message),
                                              qb::field("data", &LeadDocumentResponseModel::data)};
};

}  // namespace crm::lead_document

namespace crm {
using LeadDocumentResponseModel = lead_document::LeadDocumentResponseModel;
}
