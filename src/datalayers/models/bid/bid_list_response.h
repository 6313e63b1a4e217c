#pragma once
// The bid list reply: one page of bids of a stage (or all of them). Amounts stay the server's texts.
#include "datalayers/models/global/paged_list.h"

#include <QDate>
#include <QDateTime>

namespace bid::bid_list {

struct ImageInstallationUser {
    std::optional<QString> id;
    std::optional<QString> name;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ImageInstallationUser::id),
        qb::field("name", &ImageInstallationUser::name)};
};

struct Category {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> initial;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Category::id),
        qb::field("name", &Category::name),
        qb::field("desc", &Category::desc),
        qb::field("status", &Category::status),
        qb::field("created_by", &Category::createdBy),
        qb::field("updated_by", &Category::updatedBy),
        qb::field("created_at", &Category::createdAt),
        qb::field("updated_at", &Category::updatedAt),
        qb::field("initial", &Category::initial)};
};

struct SubCategory {
    std::optional<QString> id;
    std::optional<QString> productCategoryId;
    std::optional<QString> name;
    std::optional<QString> uoms;
    std::optional<QString> price;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<Category> category;
    static constexpr auto fields = std::tuple{
        qb::field("id", &SubCategory::id),
        qb::field("product_category_id", &SubCategory::productCategoryId),
        qb::field("name", &SubCategory::name),
        qb::field("uoms", &SubCategory::uoms),
        qb::field("price", &SubCategory::price),
        qb::field("status", &SubCategory::status),
        qb::field("created_by", &SubCategory::createdBy),
        qb::field("updated_by", &SubCategory::updatedBy),
        qb::field("created_at", &SubCategory::createdAt),
        qb::field("updated_at", &SubCategory::updatedAt),
        qb::field("category", &SubCategory::category)};
};

struct Product {
    std::optional<QString> id;
    std::optional<QString> productCategorySubId;
    std::optional<QString> type;
    std::optional<QString> name;
    qb::Any datasheet;
    qb::Any picture;
    std::optional<QString> conversion;
    std::optional<QString> price;
    std::optional<QString> discountPercent;
    std::optional<QString> priceAmount;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> desc;
    std::optional<QString> discountAmount;
    std::optional<QString> weight;
    std::optional<QString> dimension;
    std::optional<qint64> index;
    std::optional<SubCategory> subCategory;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Product::id),
        qb::field("product_category_sub_id", &Product::productCategorySubId),
        qb::field("type", &Product::type),
        qb::field("name", &Product::name),
        qb::field("datasheet", &Product::datasheet),
        qb::field("picture", &Product::picture),
        qb::field("conversion", &Product::conversion),
        qb::field("price", &Product::price),
        qb::field("discount_percent", &Product::discountPercent),
        qb::field("price_amount", &Product::priceAmount),
        qb::field("status", &Product::status),
        qb::field("created_by", &Product::createdBy),
        qb::field("updated_by", &Product::updatedBy),
        qb::field("created_at", &Product::createdAt),
        qb::field("updated_at", &Product::updatedAt),
        qb::field("desc", &Product::desc),
        qb::field("discount_amount", &Product::discountAmount),
        qb::field("weight", &Product::weight),
        qb::field("dimension", &Product::dimension),
        qb::field("index", &Product::index),
        qb::field("sub_category", &Product::subCategory)};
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
    std::optional<Product> product;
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
        qb::field("amount", &Cost::amount),
        qb::field("product", &Cost::product)};
};

// The client's user; another user's one-time password is never kept.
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
        qb::checked<QString>("password_otp"),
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
    std::optional<EngineerUser> user;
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

struct ImageSurvey {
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
    qb::Any projectConnectionId;
    std::optional<QString> buildingId;
    std::optional<QString> calculationId;
    std::optional<QString> categorySub;
    std::optional<QString> date;
    std::optional<QString> extension;
    std::optional<ImageInstallationUser> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ImageSurvey::id),
        qb::field("project_id", &ImageSurvey::projectId),
        qb::field("type", &ImageSurvey::type),
        qb::field("category", &ImageSurvey::category),
        qb::field("image", &ImageSurvey::image),
        qb::field("created_by", &ImageSurvey::createdBy),
        qb::field("updated_by", &ImageSurvey::updatedBy),
        qb::field("created_at", &ImageSurvey::createdAt),
        qb::field("updated_at", &ImageSurvey::updatedAt),
        qb::field("desc", &ImageSurvey::desc),
        qb::field("project_connection_id", &ImageSurvey::projectConnectionId),
        qb::field("building_id", &ImageSurvey::buildingId),
        qb::field("calculation_id", &ImageSurvey::calculationId),
        qb::field("category_sub", &ImageSurvey::categorySub),
        qb::field("date", &ImageSurvey::date),
        qb::field("extension", &ImageSurvey::extension),
        qb::field("user", &ImageSurvey::user)};
};

struct ImageInstallation {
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
    qb::Any projectConnectionId;
    qb::Any buildingId;
    qb::Any calculationId;
    std::optional<QString> categorySub;
    std::optional<QString> date;
    std::optional<QString> extension;
    std::optional<ImageInstallationUser> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ImageInstallation::id),
        qb::field("project_id", &ImageInstallation::projectId),
        qb::field("type", &ImageInstallation::type),
        qb::field("category", &ImageInstallation::category),
        qb::field("image", &ImageInstallation::image),
        qb::field("created_by", &ImageInstallation::createdBy),
        qb::field("updated_by", &ImageInstallation::updatedBy),
        qb::field("created_at", &ImageInstallation::createdAt),
        qb::field("updated_at", &ImageInstallation::updatedAt),
        qb::field("desc", &ImageInstallation::desc),
        qb::field("project_connection_id", &ImageInstallation::projectConnectionId),
        qb::field("building_id", &ImageInstallation::buildingId),
        qb::field("calculation_id", &ImageInstallation::calculationId),
        qb::field("category_sub", &ImageInstallation::categorySub),
        qb::field("date", &ImageInstallation::date),
        qb::field("extension", &ImageInstallation::extension),
        qb::field("user", &ImageInstallation::user)};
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

// One bid row.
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
    qb::Any projectNo;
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
    std::optional<DatumContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Cost> costs;
    QList<ImageSurvey> imageSurveys;
    QList<History> histories;
    QList<ImageInstallation> imageInstallations;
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
        qb::field("contact", &Datum::contact),
        qb::field("contact_address", &Datum::contactAddress),
        qb::field("surveyors", &Datum::surveyors),
        qb::field("engineers", &Datum::engineers),
        qb::field("costs", &Datum::costs),
        qb::field("image_surveys", &Datum::imageSurveys),
        qb::field("histories", &Datum::histories),
        qb::field("image_installations", &Datum::imageInstallations)};
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct BidListResponse {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &BidListResponse::status),
        qb::field("message", &BidListResponse::message),
        qb::field("data", &BidListResponse::data)};
};

}  // namespace bid::bid_list

namespace bid {
using BidListResponse = bid_list::BidListResponse;
}  // namespace bid
