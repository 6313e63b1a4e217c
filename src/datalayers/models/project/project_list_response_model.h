#pragma once
// One page of approved projects.
#include "datalayers/models/global/paged_list.h"

#include <QDate>
#include <QDateTime>

namespace project::project_list {

// The customer; another user's one-time password is never kept.
struct PurpleUser {
    std::optional<QString> id;
    qb::Any code;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    std::optional<QString> blocked;
    qb::Any blockedReason;
    std::optional<QString> userId;
    std::optional<QString> referral;
    qb::Any countryIdOld;
    std::optional<QString> province;
    qb::Any provinceIdOld;
    std::optional<QString> city;
    qb::Any cityIdOld;
    std::optional<QString> district;
    qb::Any districtIdOld;
    std::optional<QString> village;
    qb::Any villageIdOld;
    std::optional<QString> address;
    std::optional<QString> firstName;
    qb::Any middleName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    std::optional<QString> provinceId;
    std::optional<QString> cityId;
    std::optional<QString> districtId;
    std::optional<QString> villageId;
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

// A surveyor.
struct FluffyUser {
    std::optional<QString> id;
    qb::Any code;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    std::optional<QString> blocked;
    qb::Any blockedReason;
    std::optional<QString> userId;
    std::optional<QString> referral;
    qb::Any countryIdOld;
    std::optional<QString> province;
    qb::Any provinceIdOld;
    std::optional<QString> city;
    qb::Any cityIdOld;
    std::optional<QString> district;
    qb::Any districtIdOld;
    std::optional<QString> village;
    qb::Any villageIdOld;
    std::optional<QString> address;
    std::optional<QString> firstName;
    std::optional<QString> middleName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    std::optional<QString> provinceId;
    std::optional<QString> cityId;
    std::optional<QString> districtId;
    std::optional<QString> villageId;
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

// An engineer.
struct EngineerUser {
    std::optional<QString> id;
    qb::Any code;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    std::optional<QString> blocked;
    qb::Any blockedReason;
    std::optional<QString> userId;
    std::optional<QString> referral;
    qb::Any countryIdOld;
    std::optional<QString> province;
    qb::Any provinceIdOld;
    std::optional<QString> city;
    qb::Any cityIdOld;
    std::optional<QString> district;
    qb::Any districtIdOld;
    std::optional<QString> village;
    qb::Any villageIdOld;
    std::optional<QString> address;
    std::optional<QString> firstName;
    std::optional<QString> middleName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    std::optional<QString> provinceId;
    std::optional<QString> cityId;
    std::optional<QString> districtId;
    std::optional<QString> villageId;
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

struct DatumContact {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> type;
    std::optional<QString> relation;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userContactId;
    std::optional<PurpleUser> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DatumContact::id),
        qb::field("user_id", &DatumContact::userId),
        qb::field("type", &DatumContact::type),
        qb::field("relation", &DatumContact::relation),
        qb::field("created_by", &DatumContact::createdBy),
        qb::field("updated_by", &DatumContact::updatedBy),
        qb::field("created_at", &DatumContact::createdAt),
        qb::field("updated_at", &DatumContact::updatedAt),
        qb::field("user_contact_id", &DatumContact::userContactId),
        qb::field("user", &DatumContact::user)};
};

struct SurveyorContact {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> type;
    std::optional<QString> relation;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userContactId;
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
    std::optional<QString> id;
    std::optional<QString> contactId;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<QString> pic;
    std::optional<QString> phone;
    std::optional<QString> areal;
    std::optional<QString> harvest;
    std::optional<bool> favorite;
    std::optional<QString> notes;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userId;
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
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> contactId;
    std::optional<QString> commissionPercent;
    std::optional<QString> commissionAmount;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> status;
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
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> userId;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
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
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> category;
    std::optional<QString> image;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> desc;
    std::optional<QString> projectConnectionId;
    std::optional<QString> buildingId;
    std::optional<QString> calculationId;
    std::optional<QString> categorySub;
    std::optional<QString> date;
    std::optional<QString> extension;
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

// A cost line of the list; the list carries no line totals.
struct Cost {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> itemId;
    std::optional<QString> itemName;
    std::optional<qint64> qty;
    std::optional<QString> price;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> amount;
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
};

struct History {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> status;
    std::optional<QString> desc;
    std::optional<QString> userId;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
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

// One project row.
struct Datum {
    std::optional<QString> id;
    std::optional<QString> contactId;
    std::optional<QString> contactAddressId;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> clientName;
    std::optional<QString> electricalUse;
    std::optional<QString> desc;
    std::optional<QString> status;
    std::optional<QString> statusSub;
    std::optional<qint64> priority;
    std::optional<QString> priceAmount;
    std::optional<QString> surveyAt;
    std::optional<QString> proposeAt;
    qb::Any address;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> projectNo;
    std::optional<QString> bidNo;
    std::optional<QString> leadNo;
    std::optional<QString> discountPercent;
    std::optional<QString> discountAmount;
    std::optional<QString> amountFinal;
    std::optional<QString> vatPercent;
    std::optional<QString> vatAmount;
    std::optional<QString> totalFinal;
    std::optional<QString> depositMin;
    std::optional<QString> depositPercent;
    std::optional<QString> depositAmount;
    std::optional<QString> roiPercent;
    std::optional<QString> roiAmount;
    std::optional<QString> quotation;
    std::optional<QString> userId;
    std::optional<bool> selfSurveyFlag;
    std::optional<QString> commissionPercent;
    std::optional<QString> commissionTotal;
    std::optional<qint64> flexileaseDurationYear;
    std::optional<qint64> bidVersion;
    qb::Any projectId;
    std::optional<bool> depositStatus;
    std::optional<qint64> progress;
    std::optional<QString> projectStatus;
    std::optional<QString> projectSub;
    std::optional<DatumContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Image> images;
    QList<Cost> costs;
    QList<History> histories;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("contact_id", &Datum::contactId),
        qb::field("contact_address_id", &Datum::contactAddressId),
        qb::field("category", &Datum::category),
        qb::field("type", &Datum::type),
        qb::field("client_name", &Datum::clientName),
        qb::field("electrical_use", &Datum::electricalUse),
        qb::field("desc", &Datum::desc),
        qb::field("status", &Datum::status),
        qb::field("status_sub", &Datum::statusSub),
        qb::field("priority", &Datum::priority),
        qb::field("price_amount", &Datum::priceAmount),
        qb::field("survey_at", &Datum::surveyAt),
        qb::field("propose_at", &Datum::proposeAt),
        qb::field("address", &Datum::address),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("project_no", &Datum::projectNo),
        qb::field("bid_no", &Datum::bidNo),
        qb::field("lead_no", &Datum::leadNo),
        qb::field("discount_percent", &Datum::discountPercent),
        qb::field("discount_amount", &Datum::discountAmount),
        qb::field("amount_final", &Datum::amountFinal),
        qb::field("vat_percent", &Datum::vatPercent),
        qb::field("vat_amount", &Datum::vatAmount),
        qb::field("total_final", &Datum::totalFinal),
        qb::field("deposit_min", &Datum::depositMin),
        qb::field("deposit_percent", &Datum::depositPercent),
        qb::field("deposit_amount", &Datum::depositAmount),
        qb::field("roi_percent", &Datum::roiPercent),
        qb::field("roi_amount", &Datum::roiAmount),
        qb::field("quotation", &Datum::quotation),
        qb::field("user_id", &Datum::userId),
        qb::field("self_survey_flag", &Datum::selfSurveyFlag),
        qb::field("commission_percent", &Datum::commissionPercent),
        qb::field("commission_total", &Datum::commissionTotal),
        qb::field("flexilease_duration_year", &Datum::flexileaseDurationYear),
        qb::field("bid_version", &Datum::bidVersion),
        qb::field("project_id", &Datum::projectId),
        qb::field("deposit_status", &Datum::depositStatus),
        qb::field("progress", &Datum::progress),
        qb::field("project_status", &Datum::projectStatus),
        qb::field("project_sub", &Datum::projectSub),
        qb::field("contact", &Datum::contact),
        qb::field("contact_address", &Datum::contactAddress),
        qb::field("surveyors", &Datum::surveyors),
        qb::field("engineers", &Datum::engineers),
        qb::field("images", &Datum::images),
        qb::field("costs", &Datum::costs),
        qb::field("histories", &Datum::histories)};
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct ProjectListResponseModel {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &ProjectListResponseModel::status),
        qb::field("message", &ProjectListResponseModel::message),
        qb::field("data", &ProjectListResponseModel::data)};
};

}  // namespace project::project_list

namespace project {
using ProjectListResponseModel = project_list::ProjectListResponseModel;
}  // namespace project
