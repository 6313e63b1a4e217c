#pragma once
// The lead record as the CRM reads it, with its contact, site address, surveyors, engineers,
// pictures, cost lines, history, chat rooms and covers. Amounts stay text; a cost line computes
// its total when read. Other users' one-time codes are checked for their kind, never kept.
#include "platform/record.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>

namespace crm::lead_detail {

using OptText = std::optional<QString>;

// The person behind the record's contact.
struct PurpleUser {
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    qb::Any blockedReason;
    OptText userId;
    OptText referral;
    qb::Any countryIdOld;
    OptText province;
    qb::Any provinceIdOld;
    OptText city;
    qb::Any cityIdOld;
    OptText district;
    qb::Any districtIdOld;
    OptText village;
    qb::Any villageIdOld;
    OptText address;
    OptText firstName;
    qb::Any middleName;
    OptText lastName;
    OptText gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    OptText provinceId;
    OptText cityId;
    OptText districtId;
    OptText villageId;
    std::optional<qint64> countryId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &PurpleUser::id),
        qb::field("code", &PurpleUser::code),
        qb::field("name", &PurpleUser::name),
        qb::field("phone", &PurpleUser::phone),
        qb::field("email", &PurpleUser::email),
        qb::field("status", &PurpleUser::status),
        qb::field("picture", &PurpleUser::picture),
        qb::field("blocked", &PurpleUser::blocked),
        qb::field("blocked_reason", &PurpleUser::blockedReason),
        qb::field("user_id", &PurpleUser::userId),
        qb::field("referral", &PurpleUser::referral),
        qb::field("country_id_old", &PurpleUser::countryIdOld),
        qb::field("province", &PurpleUser::province),
        qb::field("province_id_old", &PurpleUser::provinceIdOld),
        qb::field("city", &PurpleUser::city),
        qb::field("city_id_old", &PurpleUser::cityIdOld),
        qb::field("district", &PurpleUser::district),
        qb::field("district_id_old", &PurpleUser::districtIdOld),
        qb::field("village", &PurpleUser::village),
        qb::field("village_id_old", &PurpleUser::villageIdOld),
        qb::field("address", &PurpleUser::address),
        qb::checked<QString>("password_otp"),
        qb::field("first_name", &PurpleUser::firstName),
        qb::field("middle_name", &PurpleUser::middleName),
        qb::field("last_name", &PurpleUser::lastName),
        qb::field("gender", &PurpleUser::gender),
        qb::field("date_of_birth", &PurpleUser::dateOfBirth),
        qb::field("country_id_old_2", &PurpleUser::countryIdOld2),
        qb::field("province_id", &PurpleUser::provinceId),
        qb::field("city_id", &PurpleUser::cityId),
        qb::field("district_id", &PurpleUser::districtId),
        qb::field("village_id", &PurpleUser::villageId),
        qb::field("country_id", &PurpleUser::countryId)};
};

// The person behind a surveyor's contact.
struct FluffyUser {
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    qb::Any blockedReason;
    OptText userId;
    OptText referral;
    qb::Any countryIdOld;
    OptText province;
    qb::Any provinceIdOld;
    OptText city;
    qb::Any cityIdOld;
    OptText district;
    qb::Any districtIdOld;
    OptText village;
    qb::Any villageIdOld;
    OptText address;
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    OptText provinceId;
    OptText cityId;
    OptText districtId;
    OptText villageId;
    std::optional<qint64> countryId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &FluffyUser::id),
        qb::field("code", &FluffyUser::code),
        qb::field("name", &FluffyUser::name),
        qb::field("phone", &FluffyUser::phone),
        qb::field("email", &FluffyUser::email),
        qb::field("status", &FluffyUser::status),
        qb::field("picture", &FluffyUser::picture),
        qb::field("blocked", &FluffyUser::blocked),
        qb::field("blocked_reason", &FluffyUser::blockedReason),
        qb::field("user_id", &FluffyUser::userId),
        qb::field("referral", &FluffyUser::referral),
        qb::field("country_id_old", &FluffyUser::countryIdOld),
        qb::field("province", &FluffyUser::province),
        qb::field("province_id_old", &FluffyUser::provinceIdOld),
        qb::field("city", &FluffyUser::city),
        qb::field("city_id_old", &FluffyUser::cityIdOld),
        qb::field("district", &FluffyUser::district),
        qb::field("district_id_old", &FluffyUser::districtIdOld),
        qb::field("village", &FluffyUser::village),
        qb::field("village_id_old", &FluffyUser::villageIdOld),
        qb::field("address", &FluffyUser::address),
        qb::checked<QString>("password_otp"),
        qb::field("first_name", &FluffyUser::firstName),
        qb::field("middle_name", &FluffyUser::middleName),
        qb::field("last_name", &FluffyUser::lastName),
        qb::field("gender", &FluffyUser::gender),
        qb::field("date_of_birth", &FluffyUser::dateOfBirth),
        qb::field("country_id_old_2", &FluffyUser::countryIdOld2),
        qb::field("province_id", &FluffyUser::provinceId),
        qb::field("city_id", &FluffyUser::cityId),
        qb::field("district_id", &FluffyUser::districtId),
        qb::field("village_id", &FluffyUser::villageId),
        qb::field("country_id", &FluffyUser::countryId)};
};

// The user of an engineer assignment.
struct EngineerUser {
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    qb::Any blockedReason;
    OptText userId;
    OptText referral;
    qb::Any countryIdOld;
    OptText province;
    qb::Any provinceIdOld;
    OptText city;
    qb::Any cityIdOld;
    OptText district;
    qb::Any districtIdOld;
    OptText village;
    qb::Any villageIdOld;
    OptText address;
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    OptText provinceId;
    OptText cityId;
    OptText districtId;
    OptText villageId;
    std::optional<qint64> countryId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &EngineerUser::id),
        qb::field("code", &EngineerUser::code),
        qb::field("name", &EngineerUser::name),
        qb::field("phone", &EngineerUser::phone),
        qb::field("email", &EngineerUser::email),
        qb::field("status", &EngineerUser::status),
        qb::field("picture", &EngineerUser::picture),
        qb::field("blocked", &EngineerUser::blocked),
        qb::field("blocked_reason", &EngineerUser::blockedReason),
        qb::field("user_id", &EngineerUser::userId),
        qb::field("referral", &EngineerUser::referral),
        qb::field("country_id_old", &EngineerUser::countryIdOld),
        qb::field("province", &EngineerUser::province),
        qb::field("province_id_old", &EngineerUser::provinceIdOld),
        qb::field("city", &EngineerUser::city),
        qb::field("city_id_old", &EngineerUser::cityIdOld),
        qb::field("district", &EngineerUser::district),
        qb::field("district_id_old", &EngineerUser::districtIdOld),
        qb::field("village", &EngineerUser::village),
        qb::field("village_id_old", &EngineerUser::villageIdOld),
        qb::field("address", &EngineerUser::address),
        qb::checked<qb::Any>("password_otp"),
        qb::field("first_name", &EngineerUser::firstName),
        qb::field("middle_name", &EngineerUser::middleName),
        qb::field("last_name", &EngineerUser::lastName),
        qb::field("gender", &EngineerUser::gender),
        qb::field("date_of_birth", &EngineerUser::dateOfBirth),
        qb::field("country_id_old_2", &EngineerUser::countryIdOld2),
        qb::field("province_id", &EngineerUser::provinceId),
        qb::field("city_id", &EngineerUser::cityId),
        qb::field("district_id", &EngineerUser::districtId),
        qb::field("village_id", &EngineerUser::villageId),
        qb::field("country_id", &EngineerUser::countryId)};
};

struct DataContact {
    OptText id;
    OptText userId;
    OptText type;
    OptText relation;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userContactId;
    std::optional<PurpleUser> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataContact::id),
        qb::field("user_id", &DataContact::userId),
        qb::field("type", &DataContact::type),
        qb::field("relation", &DataContact::relation),
        qb::field("created_by", &DataContact::createdBy),
        qb::field("updated_by", &DataContact::updatedBy),
        qb::field("created_at", &DataContact::createdAt),
        qb::field("updated_at", &DataContact::updatedAt),
        qb::field("user_contact_id", &DataContact::userContactId),
        qb::field("user", &DataContact::user)};
};

struct SurveyorContact {
    OptText id;
    OptText userId;
    OptText type;
    OptText relation;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userContactId;
    std::optional<FluffyUser> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &SurveyorContact::id),
        qb::field("user_id", &SurveyorContact::userId),
        qb::field("type", &SurveyorContact::type),
        qb::field("relation", &SurveyorContact::relation),
        qb::field("created_by", &SurveyorContact::createdBy),
        qb::field("updated_by", &SurveyorContact::updatedBy),
        qb::field("created_at", &SurveyorContact::createdAt),
        qb::field("updated_at", &SurveyorContact::updatedAt),
        qb::field("user_contact_id", &SurveyorContact::userContactId),
        qb::field("user", &SurveyorContact::user)};
};

struct ContactAddress {
    OptText id;
    OptText contactId;
    OptText name;
    OptText address;
    OptText latitude;
    OptText longitude;
    OptText pic;
    OptText phone;
    OptText areal;
    OptText harvest;
    std::optional<bool> favorite;
    OptText notes;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContactAddress::id),
        qb::field("contact_id", &ContactAddress::contactId),
        qb::field("name", &ContactAddress::name),
        qb::field("address", &ContactAddress::address),
        qb::field("latitude", &ContactAddress::latitude),
        qb::field("longitude", &ContactAddress::longitude),
        qb::field("pic", &ContactAddress::pic),
        qb::field("phone", &ContactAddress::phone),
        qb::field("areal", &ContactAddress::areal),
        qb::field("harvest", &ContactAddress::harvest),
        qb::field("favorite", &ContactAddress::favorite),
        qb::field("notes", &ContactAddress::notes),
        qb::field("created_by", &ContactAddress::createdBy),
        qb::field("updated_by", &ContactAddress::updatedBy),
        qb::field("created_at", &ContactAddress::createdAt),
        qb::field("updated_at", &ContactAddress::updatedAt),
        qb::field("user_id", &ContactAddress::userId)};
};

struct Surveyor {
    OptText id;
    OptText projectId;
    OptText contactId;
    OptText commissionPercent;
    OptText commissionAmount;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText status;
    std::optional<SurveyorContact> contact;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Surveyor::id),
        qb::field("project_id", &Surveyor::projectId),
        qb::field("contact_id", &Surveyor::contactId),
        qb::field("commission_percent", &Surveyor::commissionPercent),
        qb::field("commission_amount", &Surveyor::commissionAmount),
        qb::field("created_by", &Surveyor::createdBy),
        qb::field("updated_by", &Surveyor::updatedBy),
        qb::field("created_at", &Surveyor::createdAt),
        qb::field("updated_at", &Surveyor::updatedAt),
        qb::field("status", &Surveyor::status),
        qb::field("contact", &Surveyor::contact)};
};

struct Engineer {
    OptText id;
    OptText projectId;
    OptText type;
    OptText userId;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    qb::Any status;
    std::optional<EngineerUser> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Engineer::id),
        qb::field("project_id", &Engineer::projectId),
        qb::field("type", &Engineer::type),
        qb::field("user_id", &Engineer::userId),
        qb::field("created_by", &Engineer::createdBy),
        qb::field("updated_by", &Engineer::updatedBy),
        qb::field("created_at", &Engineer::createdAt),
        qb::field("updated_at", &Engineer::updatedAt),
        qb::field("status", &Engineer::status),
        qb::field("user", &Engineer::user)};
};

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
    OptText projectConnectionId;
    OptText buildingId;
    OptText calculationId;
    OptText categorySub;
    OptText date;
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
        qb::field("date", &Image::date),
        qb::field("extension", &Image::extension)};
};

struct Cover {
    OptText id;
    OptText projectId;
    OptText type;
    OptText category;
    OptText image;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    qb::Any desc;
    qb::Any projectConnectionId;
    qb::Any buildingId;
    qb::Any calculationId;
    OptText categorySub;
    OptText date;
    OptText extension;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Cover::id),
        qb::field("project_id", &Cover::projectId),
        qb::field("type", &Cover::type),
        qb::field("category", &Cover::category),
        qb::field("image", &Cover::image),
        qb::field("created_by", &Cover::createdBy),
        qb::field("updated_by", &Cover::updatedBy),
        qb::field("created_at", &Cover::createdAt),
        qb::field("updated_at", &Cover::updatedAt),
        qb::field("desc", &Cover::desc),
        qb::field("project_connection_id", &Cover::projectConnectionId),
        qb::field("building_id", &Cover::buildingId),
        qb::field("calculation_id", &Cover::calculationId),
        qb::field("category_sub", &Cover::categorySub),
        qb::field("date", &Cover::date),
        qb::field("extension", &Cover::extension)};
};

// One cost line. `lineTotal` is qty x price in whole rupiah, computed when the line is read and
// never written back; a line without a readable total fails the reply.
struct Cost {
    OptText id;
    OptText projectId;
    OptText type;
    OptText itemId;
    OptText itemName;
    std::optional<qint64> qty;
    OptText price;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText amount;
    std::int64_t lineTotal = 0;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Cost::id),
        qb::field("project_id", &Cost::projectId),
        qb::field("type", &Cost::type),
        qb::field("item_id", &Cost::itemId),
        qb::field("item_name", &Cost::itemName),
        qb::field("qty", &Cost::qty),
        qb::field("price", &Cost::price),
        qb::field("created_by", &Cost::createdBy),
        qb::field("updated_by", &Cost::updatedBy),
        qb::field("created_at", &Cost::createdAt),
        qb::field("updated_at", &Cost::updatedAt),
        qb::field("amount", &Cost::amount)};

    bool afterRead();
};

struct History {
    OptText id;
    OptText projectId;
    OptText status;
    OptText desc;
    OptText userId;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    std::optional<bool> activeFlag;
    static constexpr auto fields = std::tuple{
        qb::field("id", &History::id),
        qb::field("project_id", &History::projectId),
        qb::field("status", &History::status),
        qb::field("desc", &History::desc),
        qb::field("user_id", &History::userId),
        qb::field("created_by", &History::createdBy),
        qb::field("updated_by", &History::updatedBy),
        qb::field("created_at", &History::createdAt),
        qb::field("updated_at", &History::updatedAt),
        qb::field("active_flag", &History::activeFlag)};
};

struct ChatRoom {
    OptText id;
    OptText projectId;
    OptText type;
    OptText name;
    OptText image;
    OptText createdBy;
    qb::Any updatedBy;
    std::optional<QDateTime> createdAt;
    qb::Any updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ChatRoom::id),
        qb::field("project_id", &ChatRoom::projectId),
        qb::field("type", &ChatRoom::type),
        qb::field("name", &ChatRoom::name),
        qb::field("image", &ChatRoom::image),
        qb::field("created_by", &ChatRoom::createdBy),
        qb::field("updated_by", &ChatRoom::updatedBy),
        qb::field("created_at", &ChatRoom::createdAt),
        qb::field("updated_at", &ChatRoom::updatedAt)};
};

// The lead record: 60 keys. Missing lists read as empty and are written as [].
struct DataDetail {
    OptText id;
    OptText contactId;
    OptText contactAddressId;
    OptText category;
    OptText type;
    OptText clientName;
    OptText electricalUse;
    OptText desc;
    OptText status;
    OptText statusSub;
    std::optional<qint64> priority;
    OptText priceAmount;
    OptText surveyAt;
    OptText proposeAt;
    qb::Any address;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText projectNo;
    OptText bidNo;
    OptText leadNo;
    OptText discountPercent;
    OptText discountAmount;
    OptText amountFinal;
    OptText vatPercent;
    OptText vatAmount;
    OptText totalFinal;
    OptText depositMin;
    OptText depositPercent;
    OptText depositAmount;
    OptText roiPercent;
    OptText roiAmount;
    OptText quotation;
    OptText userId;
    std::optional<bool> selfSurveyFlag;
    OptText commissionPercent;
    OptText commissionTotal;
    std::optional<qint64> flexileaseDurationYear;
    std::optional<qint64> bidVersion;
    qb::Any projectId;
    std::optional<bool> depositStatus;
    std::optional<qint64> progress;
    OptText projectName;
    OptText projectDate;
    OptText projectType;
    qb::Any hasSystemData;
    OptText projectStatus;
    OptText estimatedMonthlyBill;
    OptText leadType;
    QList<qb::Any> projectSurveys;
    std::optional<DataContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Image> images;
    QList<Cost> costs;
    QList<History> histories;
    QList<ChatRoom> chatRooms;
    QList<Cover> covers;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataDetail::id),
        qb::field("contact_id", &DataDetail::contactId),
        qb::field("contact_address_id", &DataDetail::contactAddressId),
        qb::field("category", &DataDetail::category),
        qb::field("type", &DataDetail::type),
        qb::field("client_name", &DataDetail::clientName),
        qb::field("electrical_use", &DataDetail::electricalUse),
        qb::field("desc", &DataDetail::desc),
        qb::field("status", &DataDetail::status),
        qb::field("status_sub", &DataDetail::statusSub),
        qb::field("priority", &DataDetail::priority),
        qb::field("price_amount", &DataDetail::priceAmount),
        qb::field("survey_at", &DataDetail::surveyAt),
        qb::field("propose_at", &DataDetail::proposeAt),
        qb::field("address", &DataDetail::address),
        qb::field("created_by", &DataDetail::createdBy),
        qb::field("updated_by", &DataDetail::updatedBy),
        qb::field("created_at", &DataDetail::createdAt),
        qb::field("updated_at", &DataDetail::updatedAt),
        qb::field("project_no", &DataDetail::projectNo),
        qb::field("bid_no", &DataDetail::bidNo),
        qb::field("lead_no", &DataDetail::leadNo),
        qb::field("discount_percent", &DataDetail::discountPercent),
        qb::field("discount_amount", &DataDetail::discountAmount),
        qb::field("amount_final", &DataDetail::amountFinal),
        qb::field("vat_percent", &DataDetail::vatPercent),
        qb::field("vat_amount", &DataDetail::vatAmount),
        qb::field("total_final", &DataDetail::totalFinal),
        qb::field("deposit_min", &DataDetail::depositMin),
        qb::field("deposit_percent", &DataDetail::depositPercent),
        qb::field("deposit_amount", &DataDetail::depositAmount),
        qb::field("roi_percent", &DataDetail::roiPercent),
        qb::field("roi_amount", &DataDetail::roiAmount),
        qb::field("quotation", &DataDetail::quotation),
        qb::field("user_id", &DataDetail::userId),
        qb::field("self_survey_flag", &DataDetail::selfSurveyFlag),
        qb::field("commission_percent", &DataDetail::commissionPercent),
        qb::field("commission_total", &DataDetail::commissionTotal),
        qb::field("flexilease_duration_year", &DataDetail::flexileaseDurationYear),
        qb::field("bid_version", &DataDetail::bidVersion),
        qb::field("project_id", &DataDetail::projectId),
        qb::field("deposit_status", &DataDetail::depositStatus),
        qb::field("progress", &DataDetail::progress),
        qb::field("project_name", &DataDetail::projectName),
        qb::field("project_date", &DataDetail::projectDate),
        qb::field("project_type", &DataDetail::projectType),
        qb::field("has_system_data", &DataDetail::hasSystemData),
        qb::field("project_status", &DataDetail::projectStatus),
        qb::field("estimated_monthly_bill", &DataDetail::estimatedMonthlyBill),
        qb::field("lead_type", &DataDetail::leadType),
        qb::field("project_surveys", &DataDetail::projectSurveys),
        qb::field("contact", &DataDetail::contact),
        qb::field("contact_address", &DataDetail::contactAddress),
        qb::field("surveyors", &DataDetail::surveyors),
        qb::field("engineers", &DataDetail::engineers),
        qb::field("images", &DataDetail::images),
        qb::field("costs", &DataDetail::costs),
        qb::field("histories", &DataDetail::histories),
        qb::field("chat_rooms", &DataDetail::chatRooms),
        qb::field("covers", &DataDetail::covers)};
};

struct LeadDetailResponseModel {
    std::optional<bool> status;
    OptText message;
    std::optional<DataDetail> data;
    static constexpr auto fields = std::tuple{qb::field("status", &LeadDetailResponseModel::status),
                                              qb::field("message", &LeadDetailResponseModel::message),
                                              qb::field("data", &LeadDetailResponseModel::data)};
};

}  // namespace crm::lead_detail

namespace crm {
using LeadDetailResponseModel = lead_detail::LeadDetailResponseModel;
using DataDetail = lead_detail::DataDetail;
}
