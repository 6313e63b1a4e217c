/*
 * Carries the repeated pieces of project data between JSON and C++. Each struct pairs its members
 * with a `fields` tuple, the only place where a JSON key and a member meet, and the record code of
 * `platform/record.h` goes by that tuple. Nested parts come in as template parameters and are held
 * by value, so a reply builds its types from the inside out: a user, then the contact around it,
 * then the surveyor around that. RecordHeadT is used as a base class instead, and a derived record
 * joins its tuple to its own. Nothing here has methods or shared state.
 */
#pragma once
// Parts that the lead, bid and project replies carry with the same keys, kinds and order: the
// contact and its user, the site address, surveyors, engineers, pictures, history, chat rooms.
// Each is a template over the reply's own tag (and over its nested records), so every reply
// keeps types of its own: a change in one reply's part never reaches another's. A reply whose
// part differs in a key defines that part itself.
#include "platform/record.h"

#include <QDate>
#include <QDateTime>

namespace shared {

// Who took a bid picture.
template <class Tag>
struct ImageUserT {
    // An optional that holds an empty text is still set. A caller that needs a usable value has to
    // test both has_value() and isEmpty().
    std::optional<QString> id;
    std::optional<QString> name;
    // The tuple stands below the members because the initializer of a static member sees only the
    // names declared before it. The compiler cannot tell whether a key goes with the right member:
    // both are optional texts here, so swapping the two pointers would still build and would put
    // the id under "name".
    static constexpr auto fields = std::tuple{
        qb::field("id", &ImageUserT::id),
        qb::field("name", &ImageUserT::name)};
};

// A product category, under a bid cost line's product.
template <class Tag>
struct CategoryT {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    // Keeps any kind, while `createdBy` is a text, so code that treats the two alike has to look
    // at the kind held here first.
    qb::Any updatedBy;
    // The time stays a text and no QDateTime is made of it. A caller that sorts by it or shows it
    // in local time has to parse it first.
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> initial;
    // A new key takes a member and an entry here. A member without an entry has no JSON key, so
    // reading would leave it empty and writing would leave it out.
    static constexpr auto fields = std::tuple{
        qb::field("id", &CategoryT::id),
        qb::field("name", &CategoryT::name),
        qb::field("desc", &CategoryT::desc),
        qb::field("status", &CategoryT::status),
        qb::field("created_by", &CategoryT::createdBy),
        qb::field("updated_by", &CategoryT::updatedBy),
        qb::field("created_at", &CategoryT::createdAt),
        qb::field("updated_at", &CategoryT::updatedAt),
        qb::field("initial", &CategoryT::initial)};
};

// A product sub-category with its category.
template <class Tag, class Category>
struct SubCategoryT {
    std::optional<QString> id;
    // The parent appears twice, as this id and as the whole record in `category`. Nothing ties the
    // two: the id can be set while `category` is empty, and changing one leaves the other as it
    // was.
    std::optional<QString> productCategoryId;
    std::optional<QString> name;
    std::optional<QString> uoms;
    // A text, so it has to be converted before it is added or compared. Compared as texts, "9"
    // comes after "10", because "9" is set against "1" first.
    std::optional<QString> price;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // std::optional stores the category inside this object, so `Category` must be a complete type
    // when this template is instantiated. `Tag` may stay a mere declaration, since no member uses
    // it.
    std::optional<Category> category;
    static constexpr auto fields = std::tuple{
        qb::field("id", &SubCategoryT::id),
        qb::field("product_category_id", &SubCategoryT::productCategoryId),
        qb::field("name", &SubCategoryT::name),
        qb::field("uoms", &SubCategoryT::uoms),
        qb::field("price", &SubCategoryT::price),
        qb::field("status", &SubCategoryT::status),
        qb::field("created_by", &SubCategoryT::createdBy),
        qb::field("updated_by", &SubCategoryT::updatedBy),
        qb::field("created_at", &SubCategoryT::createdAt),
        qb::field("updated_at", &SubCategoryT::updatedAt),
        qb::field("category", &SubCategoryT::category)};
};

// The product of a bid cost line.
template <class Tag, class SubCategory>
struct ProductT {
    std::optional<QString> id;
    std::optional<QString> productCategorySubId;
    std::optional<QString> type;
    std::optional<QString> name;
    // `datasheet` and `picture` keep any kind, so neither can be used as a text before its kind is
    // checked. The picture of a user and the image of a picture part are texts instead.
    qb::Any datasheet;
    qb::Any picture;
    std::optional<QString> conversion;
    // `price`, `discountPercent`, `priceAmount` and `discountAmount` are four separate texts. None
    // is worked out from the others here, so code that changes one has to bring the rest in line
    // itself.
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
    // The one number in this record. An empty optional means no index, which differs from index 0;
    // value_or(0) would merge the two cases.
    std::optional<qint64> index;
    // With SubCategoryT as the argument, the way to the category passes two optionals, this one
    // and its `category`. Each needs a test first, since dereferencing an empty std::optional is
    // undefined behaviour.
    std::optional<SubCategory> subCategory;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ProductT::id),
        qb::field("product_category_sub_id", &ProductT::productCategorySubId),
        qb::field("type", &ProductT::type),
        qb::field("name", &ProductT::name),
        qb::field("datasheet", &ProductT::datasheet),
        qb::field("picture", &ProductT::picture),
        qb::field("conversion", &ProductT::conversion),
        qb::field("price", &ProductT::price),
        qb::field("discount_percent", &ProductT::discountPercent),
        qb::field("price_amount", &ProductT::priceAmount),
        qb::field("status", &ProductT::status),
        qb::field("created_by", &ProductT::createdBy),
        qb::field("updated_by", &ProductT::updatedBy),
        qb::field("created_at", &ProductT::createdAt),
        qb::field("updated_at", &ProductT::updatedAt),
        qb::field("desc", &ProductT::desc),
        qb::field("discount_amount", &ProductT::discountAmount),
        qb::field("weight", &ProductT::weight),
        qb::field("dimension", &ProductT::dimension),
        qb::field("index", &ProductT::index),
        qb::field("sub_category", &ProductT::subCategory)};
};

// A person's user. The replies send `middle_name` in one of two kinds (`MiddleName`) and check
// another user's one-time password as text or as any value (`Otp`); that password is never kept.
template <class Tag, class MiddleName, class Otp>
struct UserT {
    std::optional<QString> id;
    qb::Any code;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    // A text here but a number in the registration reply, so the two cannot share a test. Both "0"
    // and "1" are set and not empty, so only the content tells them apart.
    std::optional<QString> blocked;
    qb::Any blockedReason;
    // Separate from `id` above, and ContactT has a `user_id` of its own as well. Check which of
    // the three an id came from before matching on it.
    std::optional<QString> userId;
    std::optional<QString> referral;
    // The ids whose keys end in `_old` or `_old_2` keep any kind, while the plain province, city,
    // district and village ids further down are texts. Each has its own key and nothing here
    // reconciles an old id with its plain counterpart.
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
    // Not wrapped in std::optional, so the argument itself must be able to stand for a missing
    // value. With a plain QString, a missing middle name and an empty one would be hard to tell
    // apart.
    MiddleName middleName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    // A calendar day without time or zone. A default QDate is invalid rather than an early day, so
    // a value set by hand needs isValid() as well as a set optional.
    std::optional<QDate> dateOfBirth;
    qb::Any countryIdOld2;
    std::optional<QString> provinceId;
    std::optional<QString> cityId;
    std::optional<QString> districtId;
    std::optional<QString> villageId;
    // A number, where the other four plain place ids are texts. Code that handles all five alike
    // has to convert: 7 here against "7" there.
    std::optional<qint64> countryId;
    // The `password_otp` entry names a kind but no member, so the tuple has 33 entries for 32
    // members and a user that is read and written back has no password to write. Removing the
    // entry would also remove the check on that key.
    static constexpr auto fields = std::tuple{
        qb::field("id", &UserT::id),
        qb::field("code", &UserT::code),
        qb::field("name", &UserT::name),
        qb::field("phone", &UserT::phone),
        qb::field("email", &UserT::email),
        qb::field("status", &UserT::status),
        qb::field("picture", &UserT::picture),
        qb::field("blocked", &UserT::blocked),
        qb::field("blocked_reason", &UserT::blockedReason),
        qb::field("user_id", &UserT::userId),
        qb::field("referral", &UserT::referral),
        qb::field("country_id_old", &UserT::countryIdOld),
        qb::field("province", &UserT::province),
        qb::field("province_id_old", &UserT::provinceIdOld),
        qb::field("city", &UserT::city),
        qb::field("city_id_old", &UserT::cityIdOld),
        qb::field("district", &UserT::district),
        qb::field("district_id_old", &UserT::districtIdOld),
        qb::field("village", &UserT::village),
        qb::field("village_id_old", &UserT::villageIdOld),
        qb::field("address", &UserT::address),
        qb::checked<Otp>("password_otp"),
        qb::field("first_name", &UserT::firstName),
        qb::field("middle_name", &UserT::middleName),
        qb::field("last_name", &UserT::lastName),
        qb::field("gender", &UserT::gender),
        qb::field("date_of_birth", &UserT::dateOfBirth),
        qb::field("country_id_old_2", &UserT::countryIdOld2),
        qb::field("province_id", &UserT::provinceId),
        qb::field("city_id", &UserT::cityId),
        qb::field("district_id", &UserT::districtId),
        qb::field("village_id", &UserT::villageId),
        qb::field("country_id", &UserT::countryId)};
};

// The client behind the record's contact: `middle_name` keeps whatever came.
template <class Tag>
using ClientUserT = UserT<Tag, qb::Any, QString>;
// A surveyor's user (in bid replies the engineers' too).
template <class Tag>
using SurveyorUserT = UserT<Tag, std::optional<QString>, QString>;
// The user of an engineer assignment in lead and project replies.
template <class Tag>
using EngineerUserT = UserT<Tag, std::optional<QString>, qb::Any>;

// A contact and its user (the client's or a surveyor's).
template <class Tag, class User>
struct ContactT {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> type;
    std::optional<QString> relation;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userContactId;
    // The argument decides the contact's type too: a client's contact and a surveyor's contact
    // with different `User` types are unrelated types, and one cannot be assigned to the other.
    // `userId` can be set while this is empty.
    std::optional<User> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContactT::id),
        qb::field("user_id", &ContactT::userId),
        qb::field("type", &ContactT::type),
        qb::field("relation", &ContactT::relation),
        qb::field("created_by", &ContactT::createdBy),
        qb::field("updated_by", &ContactT::updatedBy),
        qb::field("created_at", &ContactT::createdAt),
        qb::field("updated_at", &ContactT::updatedAt),
        qb::field("user_contact_id", &ContactT::userContactId),
        qb::field("user", &ContactT::user)};
};

// The site address of a contact.
template <class Tag>
struct ContactAddressT {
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
    // Three states: empty, false and true. `if (favorite)` asks only whether a value is there, so
    // it also passes for a stored false; value_or(false) gives the flag itself.
    std::optional<bool> favorite;
    std::optional<QString> notes;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> userId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContactAddressT::id),
        qb::field("contact_id", &ContactAddressT::contactId),
        qb::field("name", &ContactAddressT::name),
        qb::field("address", &ContactAddressT::address),
        qb::field("latitude", &ContactAddressT::latitude),
        qb::field("longitude", &ContactAddressT::longitude),
        qb::field("pic", &ContactAddressT::pic),
        qb::field("phone", &ContactAddressT::phone),
        qb::field("areal", &ContactAddressT::areal),
        qb::field("harvest", &ContactAddressT::harvest),
        qb::field("favorite", &ContactAddressT::favorite),
        qb::field("notes", &ContactAddressT::notes),
        qb::field("created_by", &ContactAddressT::createdBy),
        qb::field("updated_by", &ContactAddressT::updatedBy),
        qb::field("created_at", &ContactAddressT::createdAt),
        qb::field("updated_at", &ContactAddressT::updatedAt),
        qb::field("user_id", &ContactAddressT::userId)};
};

// A surveyor assigned to the record, with the surveyor's contact.
template <class Tag, class Contact>
struct SurveyorT {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> contactId;
    std::optional<QString> commissionPercent;
    std::optional<QString> commissionAmount;
    std::optional<QString> createdBy;
    // A text here and in EngineerT, HistoryT and RecordHeadT, but any kind in the contact,
    // address, product, picture and chat room parts. Copying a run of members from one part to
    // another can therefore change the kind of this key.
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> status;
    // With ContactT as the argument, the surveyor's name lies behind three optionals: `contact`,
    // its `user`, and that user's `name`. Each can be empty on its own.
    std::optional<Contact> contact;
    static constexpr auto fields = std::tuple{
        qb::field("id", &SurveyorT::id),
        qb::field("project_id", &SurveyorT::projectId),
        qb::field("contact_id", &SurveyorT::contactId),
        qb::field("commission_percent", &SurveyorT::commissionPercent),
        qb::field("commission_amount", &SurveyorT::commissionAmount),
        qb::field("created_by", &SurveyorT::createdBy),
        qb::field("updated_by", &SurveyorT::updatedBy),
        qb::field("created_at", &SurveyorT::createdAt),
        qb::field("updated_at", &SurveyorT::updatedAt),
        qb::field("status", &SurveyorT::status),
        qb::field("contact", &SurveyorT::contact)};
};

// An engineer assigned to the record.
template <class Tag, class User>
struct EngineerT {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> userId;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Any kind, while a surveyor's status is a text, so a status test written for SurveyorT does
    // not carry over to engineers.
    qb::Any status;
    // An engineer leads straight to the user, with no contact between them as a surveyor has. Code
    // that walks both lists needs two different paths.
    std::optional<User> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &EngineerT::id),
        qb::field("project_id", &EngineerT::projectId),
        qb::field("type", &EngineerT::type),
        qb::field("user_id", &EngineerT::userId),
        qb::field("created_by", &EngineerT::createdBy),
        qb::field("updated_by", &EngineerT::updatedBy),
        qb::field("created_at", &EngineerT::createdAt),
        qb::field("updated_at", &EngineerT::updatedAt),
        qb::field("status", &EngineerT::status),
        qb::field("user", &EngineerT::user)};
};

// A bid picture with who took it; `Ref` is the kind of its building and calculation ids.
template <class Tag, class User, class Ref>
struct UserPictureT {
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
    // One argument sets the kind of both ids, bare and without std::optional around it, so it has
    // to cover a missing value itself. `projectConnectionId` above stays any kind whatever `Ref`
    // is.
    Ref buildingId;
    Ref calculationId;
    std::optional<QString> categorySub;
    std::optional<QString> date;
    std::optional<QString> extension;
    // The sixteen keys before this one are those of PictureT in the same order. The two templates
    // are still separate, so a key added to one has to be added to the other by hand if both need
    // it.
    std::optional<User> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &UserPictureT::id),
        qb::field("project_id", &UserPictureT::projectId),
        qb::field("type", &UserPictureT::type),
        qb::field("category", &UserPictureT::category),
        qb::field("image", &UserPictureT::image),
        qb::field("created_by", &UserPictureT::createdBy),
        qb::field("updated_by", &UserPictureT::updatedBy),
        qb::field("created_at", &UserPictureT::createdAt),
        qb::field("updated_at", &UserPictureT::updatedAt),
        qb::field("desc", &UserPictureT::desc),
        qb::field("project_connection_id", &UserPictureT::projectConnectionId),
        qb::field("building_id", &UserPictureT::buildingId),
        qb::field("calculation_id", &UserPictureT::calculationId),
        qb::field("category_sub", &UserPictureT::categorySub),
        qb::field("date", &UserPictureT::date),
        qb::field("extension", &UserPictureT::extension),
        qb::field("user", &UserPictureT::user)};
};

// A survey picture of a bid.
template <class Tag, class User>
using ImageSurveyT = UserPictureT<Tag, User, std::optional<QString>>;
// An installation picture of a bid: building and calculation ids keep whatever came.
template <class Tag, class User>
using ImageInstallationT = UserPictureT<Tag, User, qb::Any>;

// One step of the record's status history.
template <class Tag>
struct HistoryT {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> status;
    std::optional<QString> desc;
    std::optional<QString> userId;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Nothing here limits the active steps to one or sorts the steps. A search for the current
    // step has to cope with none, with several, and with steps where the flag is empty rather than
    // false.
    std::optional<bool> activeFlag;
    static constexpr auto fields = std::tuple{
        qb::field("id", &HistoryT::id),
        qb::field("project_id", &HistoryT::projectId),
        qb::field("status", &HistoryT::status),
        qb::field("desc", &HistoryT::desc),
        qb::field("user_id", &HistoryT::userId),
        qb::field("created_by", &HistoryT::createdBy),
        qb::field("updated_by", &HistoryT::updatedBy),
        qb::field("created_at", &HistoryT::createdAt),
        qb::field("updated_at", &HistoryT::updatedAt),
        qb::field("active_flag", &HistoryT::activeFlag)};
};

// A chat room of the record.
template <class Tag>
struct ChatRoomT {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    // The one creation time in these parts that becomes a QDateTime; the others stay texts.
    // QDateTime holds milliseconds, so of a fraction .123456 only .123 fits. `updatedAt` below
    // keeps any kind, so the two cannot be compared directly.
    std::optional<QDateTime> createdAt;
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

// A picture, video or document of the record; `Detail` is the kind of its description and of its
// connection, building and calculation ids.
template <class Tag, class Detail>
struct PictureT {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> category;
    std::optional<QString> image;
    std::optional<QString> createdBy;
    qb::Any updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // One argument sets the kind of four members at once, this text and the three ids after it.
    // Code that uses `desc` of an ImageT as an optional text does not fit a CoverT, where it is a
    // qb::Any.
    Detail desc;
    Detail projectConnectionId;
    Detail buildingId;
    Detail calculationId;
    std::optional<QString> categorySub;
    std::optional<QString> date;
    std::optional<QString> extension;
    static constexpr auto fields = std::tuple{
        qb::field("id", &PictureT::id),
        qb::field("project_id", &PictureT::projectId),
        qb::field("type", &PictureT::type),
        qb::field("category", &PictureT::category),
        qb::field("image", &PictureT::image),
        qb::field("created_by", &PictureT::createdBy),
        qb::field("updated_by", &PictureT::updatedBy),
        qb::field("created_at", &PictureT::createdAt),
        qb::field("updated_at", &PictureT::updatedAt),
        qb::field("desc", &PictureT::desc),
        qb::field("project_connection_id", &PictureT::projectConnectionId),
        qb::field("building_id", &PictureT::buildingId),
        qb::field("calculation_id", &PictureT::calculationId),
        qb::field("category_sub", &PictureT::categorySub),
        qb::field("date", &PictureT::date),
        qb::field("extension", &PictureT::extension)};
};

// A cover picture of the record: the details keep whatever came.
template <class Tag>
using CoverT = PictureT<Tag, qb::Any>;
// A stage picture, video or document of a lead or project.
template <class Tag>
using ImageT = PictureT<Tag, std::optional<QString>>;

// The 43 keys a lead, bid or project record starts with, in the server's order. A record derives
// from it and appends its own keys to `fields`; `ProjectNo` is the kind of `project_no` (whatever
// came in bid replies, text in the others).
template <class Tag, class ProjectNo>
struct RecordHeadT {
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
    // A number that may be missing. Comparing the optionals directly puts an empty one before
    // every set value, even a negative one, so sorting by priority needs a decision on records
    // without one.
    std::optional<qint64> priority;
    std::optional<QString> priceAmount;
    std::optional<QString> surveyAt;
    std::optional<QString> proposeAt;
    // Whatever kind came, not a ContactAddressT; `contactAddressId` above holds only the id of
    // such an address.
    qb::Any address;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // The argument is used bare, so it must stand for a missing number itself. Code shared by
    // several records cannot assume a text here, though `bidNo` and `leadNo` are always optional
    // texts.
    ProjectNo projectNo;
    std::optional<QString> bidNo;
    std::optional<QString> leadNo;
    // From here to `roiAmount` the percentages, amounts and totals are independent texts. Changing
    // `discountPercent` leaves `discountAmount`, `amountFinal`, `vatAmount` and `totalFinal` as
    // they were.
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
    // A flag despite its name, unlike the texts `status` and `statusSub`. As an optional it can be
    // set and false, so test the value and not just its presence.
    std::optional<bool> depositStatus;
    // No range is enforced here, so code that turns this into a bar or a share has to handle an
    // empty, negative or very large number itself.
    std::optional<qint64> progress;
    // A derived record's own `fields` hides this tuple, so it has to be joined in with
    // std::tuple_cat or the head keys drop out of the record's list. The pointers still work on
    // the derived object, because a pointer to a base member converts to one of the derived class.
    static constexpr auto fields = std::tuple{
        qb::field("id", &RecordHeadT::id),
        qb::field("contact_id", &RecordHeadT::contactId),
        qb::field("contact_address_id", &RecordHeadT::contactAddressId),
        qb::field("category", &RecordHeadT::category),
        qb::field("type", &RecordHeadT::type),
        qb::field("client_name", &RecordHeadT::clientName),
        qb::field("electrical_use", &RecordHeadT::electricalUse),
        qb::field("desc", &RecordHeadT::desc),
        qb::field("status", &RecordHeadT::status),
        qb::field("status_sub", &RecordHeadT::statusSub),
        qb::field("priority", &RecordHeadT::priority),
        qb::field("price_amount", &RecordHeadT::priceAmount),
        qb::field("survey_at", &RecordHeadT::surveyAt),
        qb::field("propose_at", &RecordHeadT::proposeAt),
        qb::field("address", &RecordHeadT::address),
        qb::field("created_by", &RecordHeadT::createdBy),
        qb::field("updated_by", &RecordHeadT::updatedBy),
        qb::field("created_at", &RecordHeadT::createdAt),
        qb::field("updated_at", &RecordHeadT::updatedAt),
        qb::field("project_no", &RecordHeadT::projectNo),
        qb::field("bid_no", &RecordHeadT::bidNo),
        qb::field("lead_no", &RecordHeadT::leadNo),
        qb::field("discount_percent", &RecordHeadT::discountPercent),
        qb::field("discount_amount", &RecordHeadT::discountAmount),
        qb::field("amount_final", &RecordHeadT::amountFinal),
        qb::field("vat_percent", &RecordHeadT::vatPercent),
        qb::field("vat_amount", &RecordHeadT::vatAmount),
        qb::field("total_final", &RecordHeadT::totalFinal),
        qb::field("deposit_min", &RecordHeadT::depositMin),
        qb::field("deposit_percent", &RecordHeadT::depositPercent),
        qb::field("deposit_amount", &RecordHeadT::depositAmount),
        qb::field("roi_percent", &RecordHeadT::roiPercent),
        qb::field("roi_amount", &RecordHeadT::roiAmount),
        qb::field("quotation", &RecordHeadT::quotation),
        qb::field("user_id", &RecordHeadT::userId),
        qb::field("self_survey_flag", &RecordHeadT::selfSurveyFlag),
        qb::field("commission_percent", &RecordHeadT::commissionPercent),
        qb::field("commission_total", &RecordHeadT::commissionTotal),
        qb::field("flexilease_duration_year", &RecordHeadT::flexileaseDurationYear),
        qb::field("bid_version", &RecordHeadT::bidVersion),
        qb::field("project_id", &RecordHeadT::projectId),
        qb::field("deposit_status", &RecordHeadT::depositStatus),
        qb::field("progress", &RecordHeadT::progress)};
};

}  // namespace shared
