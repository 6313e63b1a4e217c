/*
 * Describes the reply to storing a direct project in two ways. The full form maps the whole stored
 * record, so every listed key has to arrive in the kind its member expects. The narrow form takes
 * only the status, the message and the project's id, and so does not depend on the kinds of the
 * other keys. Both rely on `fields` tuples for qb's reader and writer, and they share no types, so
 * a change to one leaves the other as it is.
 */
#pragma once
// The reply of a direct project's store: the project as the server stored it.
#include "datalayers/models/global/paged_list.h"

#include <QDate>
#include <QDateTime>

namespace project::add_project_direct {

// The kinds follow this reply alone. Some keys have another kind in project_detail::ProjectDetail,
// so values cannot be moved between the two without a check.
struct Data {
    std::optional<QString> contactId;
    std::optional<QString> contactAddressId;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> clientName;
    std::optional<QString> desc;
    std::optional<QString> projectName;
    // Kept as text, as are `createdAt` and `updatedAt`; nothing here checks that it is a valid
    // date.
    std::optional<QString> projectDate;
    std::optional<QString> projectStatus;
    // A boolean here, but qb::Any in the project detail record.
    std::optional<bool> hasSystemData;
    // An integer, whereas `amountFinal` below is text; comparing the two needs a conversion first.
    std::optional<qint64> totalFinal;
    std::optional<QString> projectNo;
    std::optional<QString> capacity;
    std::optional<QString> groupId;
    std::optional<QString> estimatedMonthlyBill;
    std::optional<QString> storageCapacity;
    // Text here, but a boolean in the project detail record.
    std::optional<QString> projectSingle;
    // Untyped, so look at its kind before using it.
    qb::Any projectSub;
    std::optional<QString> contractNo;
    std::optional<QString> systemType;
    std::optional<QString> amountFinal;
    std::optional<QString> userId;
    std::optional<QString> createdBy;
    std::optional<QString> projectType;
    std::optional<qint64> electricalUse;
    std::optional<qint64> progress;
    std::optional<QString> status;
    std::optional<QString> statusSub;
    // Untyped although `vatAmount` next to it is an integer; do not assume that both are numbers.
    qb::Any vatPercent;
    std::optional<qint64> vatAmount;
    // The id of the stored project, as text. The narrow reply below reads this same key.
    std::optional<QString> id;
    std::optional<bool> selfSurveyFlag;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
    // Order does not tie keys to members, the pairs do; but each member needs its pair here, or it
    // is neither read nor written.
    static constexpr auto fields = std::tuple{
        qb::field("contact_id", &Data::contactId),
        qb::field("contact_address_id", &Data::contactAddressId),
        qb::field("category", &Data::category),
        qb::field("type", &Data::type),
        qb::field("client_name", &Data::clientName),
        qb::field("desc", &Data::desc),
        qb::field("project_name", &Data::projectName),
        qb::field("project_date", &Data::projectDate),
        qb::field("project_status", &Data::projectStatus),
        qb::field("has_system_data", &Data::hasSystemData),
        qb::field("total_final", &Data::totalFinal),
        qb::field("project_no", &Data::projectNo),
        qb::field("capacity", &Data::capacity),
        qb::field("group_id", &Data::groupId),
        qb::field("estimated_monthly_bill", &Data::estimatedMonthlyBill),
        qb::field("storage_capacity", &Data::storageCapacity),
        qb::field("project_single", &Data::projectSingle),
        qb::field("project_sub", &Data::projectSub),
        qb::field("contract_no", &Data::contractNo),
        qb::field("system_type", &Data::systemType),
        qb::field("amount_final", &Data::amountFinal),
        qb::field("user_id", &Data::userId),
        qb::field("created_by", &Data::createdBy),
        qb::field("project_type", &Data::projectType),
        qb::field("electrical_use", &Data::electricalUse),
        qb::field("progress", &Data::progress),
        qb::field("status", &Data::status),
        qb::field("status_sub", &Data::statusSub),
        qb::field("vat_percent", &Data::vatPercent),
        qb::field("vat_amount", &Data::vatAmount),
        qb::field("id", &Data::id),
        qb::field("self_survey_flag", &Data::selfSurveyFlag),
        qb::field("updated_at", &Data::updatedAt),
        qb::field("created_at", &Data::createdAt)};
};

struct AddProjectDirectResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    // May be unset even when a status is held, so test it separately.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &AddProjectDirectResponse::status),
        qb::field("message", &AddProjectDirectResponse::message),
        qb::field("data", &AddProjectDirectResponse::data)};
};

}  // namespace project::add_project_direct

namespace project {
using AddProjectDirectResponse = add_project_direct::AddProjectDirectResponse;

namespace add_project_direct {
// What the direct project form reads of a store's reply: its status and the stored project's id.
// The stored record itself is not read, so a key of another kind (`total_final` as text) does
// not turn a stored project into a failure the user would repeat.
struct StoredProjectId {
    // The one key taken from the stored record. From a `data` object with `id` "12" and
    // `total_final` "500", this holds "12", and the text total plays no part because `fields` does
    // not name it.
    std::optional<QString> id;
    static constexpr auto fields = std::tuple{qb::field("id", &StoredProjectId::id)};
};
// Has the same outer keys as AddProjectDirectResponse, but its `data` is the narrow record.
struct AddProjectStoredReply {
    std::optional<bool> status;
    std::optional<QString> message;
    // Two tests are needed to reach the id: `data` may be unset, and so may the id inside it.
    std::optional<StoredProjectId> data;
    static constexpr auto fields = std::tuple{qb::field("status", &AddProjectStoredReply::status),
                                              qb::field("message", &AddProjectStoredReply::message),
                                              qb::field("data", &AddProjectStoredReply::data)};
};
}  // namespace add_project_direct
}  // namespace project
