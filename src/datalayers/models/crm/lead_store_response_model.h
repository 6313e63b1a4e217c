/*
 * Maps the JSON keys of a lead creation reply to C++ members through static field tables. The
 * outer record carries the status, the message and the nested lead, and its table leads to the
 * lead's own table through the type of its data member. A key therefore takes part in the mapping
 * by its table entry, not by the member's name.
 */
#pragma once
// The reply of the lead store call: the lead just created.
#include "platform/record.h"

namespace crm::lead_store {

using OptText = std::optional<QString>;

struct Data {
    OptText contactId;
    OptText contactAddressId;
    OptText category;
    OptText type;
    OptText clientName;
    OptText electricalUse;
    OptText desc;
    OptText userId;
    OptText createdBy;
    OptText id;
    OptText updatedAt;
    OptText createdAt;
    // The table must stay below the members, because a static member's initializer sees just the
    // names declared before it.
    static constexpr auto fields = std::tuple{
        qb::field("contact_id", &Data::contactId),
        qb::field("contact_address_id", &Data::contactAddressId),
        qb::field("category", &Data::category),
        qb::field("type", &Data::type),
        qb::field("client_name", &Data::clientName),
        qb::field("electrical_use", &Data::electricalUse),
        qb::field("desc", &Data::desc),
        qb::field("user_id", &Data::userId),
        qb::field("created_by", &Data::createdBy),
        qb::field("id", &Data::id),
        qb::field("updated_at", &Data::updatedAt),
        qb::field("created_at", &Data::createdAt)};
};

struct LeadStoreResponseModel {
    std::optional<bool> status;
    OptText message;
    // Can be empty, so test it before reading the lead.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &LeadStoreResponseModel::status),
                                              qb::field("message", &LeadStoreResponseModel::message),
                                              qb::field("data", &LeadStoreResponseModel::data)};
};

}  // namespace crm::lead_store

namespace crm {
using LeadStoreResponseModel = lead_store::LeadStoreResponseModel;
}
