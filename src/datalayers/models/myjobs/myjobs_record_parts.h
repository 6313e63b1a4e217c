/*
 * Describes job records as class templates that pair plain data members with a constexpr tuple
 * named `fields`, which ties JSON keys to those members. A reply header instantiates them with its
 * own tag, and a derived record joins its base's tuple to its own with `std::tuple_cat`, so
 * inherited keys come first. Where replies disagree on the kind of a value, that kind is a
 * template parameter, passed directly or through a small struct of aliases. There are no functions
 * here: the records are only data and tables, so a member and its table entry have to change
 * together.
 */
#pragma once
// Parts the five job replies share where their kinds differ from the lead, bid and project
// replies': the lead keys with `propose_at`, `project_no` and `bid_no` kept as they came, the
// project keys of the two detail replies, the survey files' user records, the job pictures, the
// chat room with a precise creation time and the cost line. Each is a template over the reply's own tag, so
// every reply keeps types of its own.
#include "datalayers/models/global/precise_date_time.h"
#include "datalayers/models/global/project_record_parts.h"

namespace myjobs {

// The 43 lead keys every job record starts with, in the server's order. They differ from the
// lead, bid and project replies' head in `propose_at` and `bid_no`, which keep whatever came, as
// do `project_no`, `address` and `project_id`. A record derives from it and appends its own keys.
template <class Tag>
struct JobHeadT {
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
    // A number, while the amounts and percentages below are texts. An empty optional stays
    // distinct from a priority of 0.
    std::optional<qint64> priority;
    std::optional<QString> priceAmount;
    std::optional<QString> surveyAt;
    // Unlike `surveyAt` just above, this is not fixed to text, so code that shows it must first
    // look at which kind of value it holds.
    qb::Any proposeAt;
    qb::Any address;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    qb::Any projectNo;
    qb::Any bidNo;
    std::optional<QString> leadNo;
    // This and the money and percentage members that follow are texts, so a value such as "10.50"
    // keeps its trailing zero and is not rounded through a floating-point type. Arithmetic on them
    // needs an explicit conversion, which can fail.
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
    // Has three states: empty, false and true. Testing the optional itself only tells whether
    // there is a value, so read the flag with `value_or` or a dereference.
    std::optional<bool> selfSurveyFlag;
    std::optional<QString> commissionPercent;
    std::optional<QString> commissionTotal;
    std::optional<qint64> flexileaseDurationYear;
    std::optional<qint64> bidVersion;
    // Keeps the kind it came in, while `projectId` of the pictures, cost lines and chat rooms
    // below is text. Matching one against the other needs a conversion first.
    qb::Any projectId;
    std::optional<bool> depositStatus;
    std::optional<qint64> progress;
    // Pairs each key with its member, for example "price_amount" with `priceAmount`. The table
    // stands after the members because a static member's initializer sees only names declared
    // above it. A member added without an entry here is unknown to code that walks the table.
    static constexpr auto fields = std::tuple{
        qb::field("id", &JobHeadT::id),
        qb::field("contact_id", &JobHeadT::contactId),
        qb::field("contact_address_id", &JobHeadT::contactAddressId),
        qb::field("category", &JobHeadT::category),
        qb::field("type", &JobHeadT::type),
        qb::field("client_name", &JobHeadT::clientName),
        qb::field("electrical_use", &JobHeadT::electricalUse),
        qb::field("desc", &JobHeadT::desc),
        qb::field("status", &JobHeadT::status),
        qb::field("status_sub", &JobHeadT::statusSub),
        qb::field("priority", &JobHeadT::priority),
        qb::field("price_amount", &JobHeadT::priceAmount),
        qb::field("survey_at", &JobHeadT::surveyAt),
        qb::field("propose_at", &JobHeadT::proposeAt),
        qb::field("address", &JobHeadT::address),
        qb::field("created_by", &JobHeadT::createdBy),
        qb::field("updated_by", &JobHeadT::updatedBy),
        qb::field("created_at", &JobHeadT::createdAt),
        qb::field("updated_at", &JobHeadT::updatedAt),
        qb::field("project_no", &JobHeadT::projectNo),
        qb::field("bid_no", &JobHeadT::bidNo),
        qb::field("lead_no", &JobHeadT::leadNo),
        qb::field("discount_percent", &JobHeadT::discountPercent),
        qb::field("discount_amount", &JobHeadT::discountAmount),
        qb::field("amount_final", &JobHeadT::amountFinal),
        qb::field("vat_percent", &JobHeadT::vatPercent),
        qb::field("vat_amount", &JobHeadT::vatAmount),
        qb::field("total_final", &JobHeadT::totalFinal),
        qb::field("deposit_min", &JobHeadT::depositMin),
        qb::field("deposit_percent", &JobHeadT::depositPercent),
        qb::field("deposit_amount", &JobHeadT::depositAmount),
        qb::field("roi_percent", &JobHeadT::roiPercent),
        qb::field("roi_amount", &JobHeadT::roiAmount),
        qb::field("quotation", &JobHeadT::quotation),
        qb::field("user_id", &JobHeadT::userId),
        qb::field("self_survey_flag", &JobHeadT::selfSurveyFlag),
        qb::field("commission_percent", &JobHeadT::commissionPercent),
        qb::field("commission_total", &JobHeadT::commissionTotal),
        qb::field("flexilease_duration_year", &JobHeadT::flexileaseDurationYear),
        qb::field("bid_version", &JobHeadT::bidVersion),
        qb::field("project_id", &JobHeadT::projectId),
        qb::field("deposit_status", &JobHeadT::depositStatus),
        qb::field("progress", &JobHeadT::progress)};
};

// The lead keys and the seven project keys of the two detail records.
template <class Tag>
struct JobProjectHeadT : JobHeadT<Tag> {
    // These members exist only in records built on this struct; a list record that derives
    // straight from `JobHeadT` has no project name or status to show.
    std::optional<QString> projectName;
    std::optional<QString> projectDate;
    std::optional<QString> projectType;
    // Not a `bool`, in spite of its name: the value may be of another kind, so it cannot be tested
    // directly as a flag.
    qb::Any hasSystemData;
    std::optional<QString> projectStatus;
    std::optional<QString> estimatedMonthlyBill;
    // The elements have no record type of their own, so a reader has to examine the kind of each
    // one before using it.
    QList<qb::Any> projectSurveys;
    // Hides the base's `fields`, so it has to repeat the inherited entries: 43 from the head plus
    // these 7 give 50. Without the `tuple_cat`, the lead keys would drop out of the detail
    // records' table. The base is spelled out with its tag because names in a dependent base are
    // not found by plain lookup.
    static constexpr auto fields = std::tuple_cat(
        JobHeadT<Tag>::fields,
        std::tuple{
            qb::field("project_name", &JobProjectHeadT::projectName),
            qb::field("project_date", &JobProjectHeadT::projectDate),
            qb::field("project_type", &JobProjectHeadT::projectType),
            qb::field("has_system_data", &JobProjectHeadT::hasSystemData),
            qb::field("project_status", &JobProjectHeadT::projectStatus),
            qb::field("estimated_monthly_bill", &JobProjectHeadT::estimatedMonthlyBill),
            qb::field("project_surveys", &JobProjectHeadT::projectSurveys)});
};

// The kinds in which the typed job users differ: the contact's user of the survey files, a
// surveyor's user there, and an engineer's user of the installation job.
struct ContactUserKinds {
    using BlockedReason = qb::Any;
    using OldId = std::optional<qint64>;
    using MiddleName = std::optional<QString>;
    using RegionId = qb::Any;
    using CountryId = qb::Any;
};
// Nearly the reverse of the contact's kinds: the old ids and the middle name are left open here,
// while the blocked reason and region ids are text and the country id is a number.
struct SurveyorUserKinds {
    using BlockedReason = std::optional<QString>;
    using OldId = qb::Any;
    using MiddleName = qb::Any;
    using RegionId = std::optional<QString>;
    using CountryId = std::optional<qint64>;
};
// Differs from `SurveyorUserKinds` in `BlockedReason` alone, which is left open here. Merging the
// two would force that value into text for engineers.
struct EngineerUserKinds {
    using BlockedReason = qb::Any;
    using OldId = qb::Any;
    using MiddleName = qb::Any;
    using RegionId = std::optional<QString>;
    using CountryId = std::optional<qint64>;
};

// A typed job user. The region names keep whatever came; another user's one-time password is
// checked and never kept.
template <class Tag, class K>
struct JobUserT {
    // The members are shared by all the kinds structs; only those declared through `K` change
    // type. Generic code over this template therefore cannot assume that, say, `middleName` is an
    // optional text.
    std::optional<QString> id;
    qb::Any code;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    std::optional<QString> blocked;
    // `typename` is required because `K` is a template parameter, and the compiler would otherwise
    // not take the nested name for a type.
    typename K::BlockedReason blockedReason;
    std::optional<QString> userId;
    std::optional<QString> referral;
    // One alias, `OldId`, sets the kind of all five `...IdOld` members, from country down to
    // village. With `ContactUserKinds` they are optional 64-bit numbers, with the other two kinds
    // structs they are `qb::Any`.
    typename K::OldId countryIdOld;
    qb::Any province;
    typename K::OldId provinceIdOld;
    qb::Any city;
    typename K::OldId cityIdOld;
    qb::Any district;
    typename K::OldId districtIdOld;
    qb::Any village;
    typename K::OldId villageIdOld;
    std::optional<QString> address;
    std::optional<QString> firstName;
    typename K::MiddleName middleName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    // A calendar date without time or zone, in contrast to `UntypedUserT`, where the same key
    // stays as it came. Code that handles both user types has to treat the two separately.
    std::optional<QDate> dateOfBirth;
    // Stays open for each kinds struct and does not follow `OldId`, although its name resembles
    // the members that do.
    qb::Any countryIdOld2;
    // `RegionId` covers province, city, district and village, while the country id has an alias of
    // its own. For a surveyor the first four are texts and the country is a number, so one alias
    // could not serve them all.
    typename K::RegionId provinceId;
    typename K::RegionId cityId;
    typename K::RegionId districtId;
    typename K::RegionId villageId;
    typename K::CountryId countryId;
    // Holds 33 entries for 32 members: the extra one is "password_otp", which is checked in its
    // place between "address" and "first_name" but has no member to land in. Giving it a member
    // would keep the password in memory with the record.
    static constexpr auto fields = std::tuple{
        qb::field("id", &JobUserT::id),
        qb::field("code", &JobUserT::code),
        qb::field("name", &JobUserT::name),
        qb::field("phone", &JobUserT::phone),
        qb::field("email", &JobUserT::email),
        qb::field("status", &JobUserT::status),
        qb::field("picture", &JobUserT::picture),
        qb::field("blocked", &JobUserT::blocked),
        qb::field("blocked_reason", &JobUserT::blockedReason),
        qb::field("user_id", &JobUserT::userId),
        qb::field("referral", &JobUserT::referral),
        qb::field("country_id_old", &JobUserT::countryIdOld),
        qb::field("province", &JobUserT::province),
        qb::field("province_id_old", &JobUserT::provinceIdOld),
        qb::field("city", &JobUserT::city),
        qb::field("city_id_old", &JobUserT::cityIdOld),
        qb::field("district", &JobUserT::district),
        qb::field("district_id_old", &JobUserT::districtIdOld),
        qb::field("village", &JobUserT::village),
        qb::field("village_id_old", &JobUserT::villageIdOld),
        qb::field("address", &JobUserT::address),
        qb::checked<qb::Any>("password_otp"),
        qb::field("first_name", &JobUserT::firstName),
        qb::field("middle_name", &JobUserT::middleName),
        qb::field("last_name", &JobUserT::lastName),
        qb::field("gender", &JobUserT::gender),
        qb::field("date_of_birth", &JobUserT::dateOfBirth),
        qb::field("country_id_old_2", &JobUserT::countryIdOld2),
        qb::field("province_id", &JobUserT::provinceId),
        qb::field("city_id", &JobUserT::cityId),
        qb::field("district_id", &JobUserT::districtId),
        qb::field("village_id", &JobUserT::villageId),
        qb::field("country_id", &JobUserT::countryId)};
};

// The survey list, survey detail and installation detail replies use this for the contact's user,
// each with its own tag, so the resulting types do not convert into one another.
template <class Tag>
using ContactUserT = JobUserT<Tag, ContactUserKinds>;
// Separate from `shared::SurveyorUserT`, which the installation list names with its qualifier.
// Dropping or adding `shared::` in a reply header silently picks the other template.
template <class Tag>
using SurveyorUserT = JobUserT<Tag, SurveyorUserKinds>;
// The installation detail uses this for its engineers, while the installation list takes a shared
// user type instead, so the two replies give engineers of different types.
template <class Tag>
using EngineerUserT = JobUserT<Tag, EngineerUserKinds>;

// A surveyor's user that keeps most values as they came (`date_of_birth` included) and writes
// them back unchanged.
template <class Tag>
struct UntypedUserT {
    // The members have the same names as in `JobUserT`, but many have a looser kind. Code written
    // for one user type may therefore fail to compile, or need a kind check, with the other.
    std::optional<QString> id;
    qb::Any code;
    std::optional<QString> name;
    // Open here but text in `JobUserT`, so a phone number may need converting before it is shown
    // or dialled.
    qb::Any phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    std::optional<QString> blocked;
    // One of the few values held to text here, whereas the contact's and engineer's kinds leave
    // the same key open.
    std::optional<QString> blockedReason;
    std::optional<QString> userId;
    std::optional<QString> referral;
    qb::Any countryIdOld;
    qb::Any province;
    qb::Any provinceIdOld;
    qb::Any city;
    qb::Any cityIdOld;
    qb::Any district;
    qb::Any districtIdOld;
    qb::Any village;
    qb::Any villageIdOld;
    qb::Any address;
    qb::Any firstName;
    qb::Any middleName;
    qb::Any lastName;
    qb::Any gender;
    qb::Any dateOfBirth;
    qb::Any countryIdOld2;
    qb::Any provinceId;
    qb::Any cityId;
    qb::Any districtId;
    qb::Any villageId;
    qb::Any countryId;
    // Lists the same 33 keys in the same order as `JobUserT::fields`, with the password again
    // checked and not stored. A key added to one table probably belongs in the other too, since
    // both describe a job user.
    static constexpr auto fields = std::tuple{
        qb::field("id", &UntypedUserT::id),
        qb::field("code", &UntypedUserT::code),
        qb::field("name", &UntypedUserT::name),
        qb::field("phone", &UntypedUserT::phone),
        qb::field("email", &UntypedUserT::email),
        qb::field("status", &UntypedUserT::status),
        qb::field("picture", &UntypedUserT::picture),
        qb::field("blocked", &UntypedUserT::blocked),
        qb::field("blocked_reason", &UntypedUserT::blockedReason),
        qb::field("user_id", &UntypedUserT::userId),
        qb::field("referral", &UntypedUserT::referral),
        qb::field("country_id_old", &UntypedUserT::countryIdOld),
        qb::field("province", &UntypedUserT::province),
        qb::field("province_id_old", &UntypedUserT::provinceIdOld),
        qb::field("city", &UntypedUserT::city),
        qb::field("city_id_old", &UntypedUserT::cityIdOld),
        qb::field("district", &UntypedUserT::district),
        qb::field("district_id_old", &UntypedUserT::districtIdOld),
        qb::field("village", &UntypedUserT::village),
        qb::field("village_id_old", &UntypedUserT::villageIdOld),
        qb::field("address", &UntypedUserT::address),
        qb::checked<qb::Any>("password_otp"),
        qb::field("first_name", &UntypedUserT::firstName),
        qb::field("middle_name", &UntypedUserT::middleName),
        qb::field("last_name", &UntypedUserT::lastName),
        qb::field("gender", &UntypedUserT::gender),
        qb::field("date_of_birth", &UntypedUserT::dateOfBirth),
        qb::field("country_id_old_2", &UntypedUserT::countryIdOld2),
        qb::field("province_id", &UntypedUserT::provinceId),
        qb::field("city_id", &UntypedUserT::cityId),
        qb::field("district_id", &UntypedUserT::districtId),
        qb::field("village_id", &UntypedUserT::villageId),
        qb::field("country_id", &UntypedUserT::countryId)};
};

// A picture or file of a job; `BuildingId` and `CalculationId` are the kinds of its building and
// calculation ids.
template <class Tag, class BuildingId, class CalculationId>
struct JobPictureT {
    // The installation list uses this record directly with both id kinds as text; the installation
    // detail reaches it through `JobUserPictureT`.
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
    // The two parameter kinds are used as given, with no optional added around them. A caller that
    // wants an absent id to be allowed passes an optional or `qb::Any` itself.
    BuildingId buildingId;
    CalculationId calculationId;
    std::optional<QString> categorySub;
    std::optional<QString> date;
    std::optional<QString> extension;
    // The table is the same for every choice of the two id kinds, because each entry takes its
    // type from the member it points to.
    static constexpr auto fields = std::tuple{
        qb::field("id", &JobPictureT::id),
        qb::field("project_id", &JobPictureT::projectId),
        qb::field("type", &JobPictureT::type),
        qb::field("category", &JobPictureT::category),
        qb::field("image", &JobPictureT::image),
        qb::field("created_by", &JobPictureT::createdBy),
        qb::field("updated_by", &JobPictureT::updatedBy),
        qb::field("created_at", &JobPictureT::createdAt),
        qb::field("updated_at", &JobPictureT::updatedAt),
        qb::field("desc", &JobPictureT::desc),
        qb::field("project_connection_id", &JobPictureT::projectConnectionId),
        qb::field("building_id", &JobPictureT::buildingId),
        qb::field("calculation_id", &JobPictureT::calculationId),
        qb::field("category_sub", &JobPictureT::categorySub),
        qb::field("date", &JobPictureT::date),
        qb::field("extension", &JobPictureT::extension)};
};

// A picture of an installation job with who uploaded it; its calculation id keeps whatever came.
template <class Tag, class BuildingId, class User>
struct JobUserPictureT : JobPictureT<Tag, BuildingId, qb::Any> {
    // Empty when there is no uploader, so check it before reading a name from it.
    std::optional<User> user;
    // Yields 17 entries: the 16 of the picture, then "user". The base must be named with exactly
    // the arguments of the base clause, since another instantiation is an unrelated class and its
    // member pointers would not apply to this record.
    static constexpr auto fields = std::tuple_cat(JobPictureT<Tag, BuildingId, qb::Any>::fields,
                                                  std::tuple{qb::field("user", &JobUserPictureT::user)});
};

// A chat room of a job; its creation time keeps its microseconds and is written as its UTC instant.
template <class Tag>
struct ChatRoomT {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    // Written text can differ from the text received while naming the same moment: 07:00 at offset
    // +07:00 goes out as 00:00 UTC. Compare instants, not strings.
    std::optional<shared::PreciseDateTime> createdAt;
    // Not parsed as a time, unlike `createdAt`, so the two cannot be compared or sorted together
    // directly.
    qb::Any updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ChatRoomT::id),
        qb::field("project_id", &ChatRoomT::projectId),
        qb::field("type", &ChatRoomT::type),
        qb::field("name", &ChatRoomT::name),
        qb::field("image", &ChatRoomT::image),
        qb::field("created_by", &ChatRoomT::createdBy),
        qb::field("updated_by", &ChatRoomT::updatedBy),
        qb::field("created_at", &ChatRoomT::createdAt),
        qb::field("updated_at", &ChatRoomT::updatedAt)};
};

// A cost line of a job with its product; nothing is computed when it is read.
template <class Tag, class Product>
struct CostT {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> itemId;
    std::optional<QString> itemName;
    // A whole number, while `price` and `amount` are texts; multiplying them needs a conversion of
    // the price first.
    std::optional<qint64> qty;
    std::optional<QString> price;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Taken as sent and not derived from the other members: with `qty` 3, `price` "100" and
    // `amount` "250", it stays "250" and not "300". Code that changes the quantity or price has to
    // update this itself.
    std::optional<QString> amount;
    // Optional, so a line can stand without its product; `itemId` and `itemName` are held
    // separately and do not depend on it.
    std::optional<Product> product;
    static constexpr auto fields = std::tuple{
        qb::field("id", &CostT::id),
        qb::field("project_id", &CostT::projectId),
        qb::field("type", &CostT::type),
        qb::field("item_id", &CostT::itemId),
        qb::field("item_name", &CostT::itemName),
        qb::field("qty", &CostT::qty),
        qb::field("price", &CostT::price),
        qb::field("created_by", &CostT::createdBy),
        qb::field("updated_by", &CostT::updatedBy),
        qb::field("created_at", &CostT::createdAt),
        qb::field("updated_at", &CostT::updatedAt),
        qb::field("amount", &CostT::amount),
        qb::field("product", &CostT::product)};
};

}  // namespace myjobs
