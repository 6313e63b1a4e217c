/*
 * Reads one page of lead rows, going from the reply through its page to a row, then to the row's
 * contact and the user behind that contact. The fields tuples tie JSON keys to members, and
 * nothing is computed after reading, so a row holds the figures as they were sent. The address and
 * history types come from shared templates, while the user and contact are spelled out here with
 * kinds of their own. Several levels are optional and need a test on the way down.
 */
#pragma once
// One page of leads as the lead list shows them: a shorter view of the lead record, with the
// client contact, the site address and the history.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/global/project_record_parts.h"

#include <QDate>

namespace crm::lead_list {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using OptText = std::optional<QString>;

// Another user's one-time code is checked for its kind but never kept.
struct User {
    // The person behind a contact. The texts are optional, so a missing name stays distinct from
    // an empty one.
    OptText id;
    qb::Any code;
    OptText name;
    OptText phone;
    OptText email;
    OptText status;
    OptText picture;
    OptText blocked;
    OptText blockedReason;
    OptText userId;
    OptText referral;
    // The place keys from here down to address are loose, names and ids alike, so neither can be
    // taken for text or a number without a check.
    qb::Any countryId;
    qb::Any province;
    qb::Any provinceId;
    qb::Any city;
    qb::Any cityId;
    qb::Any district;
    qb::Any districtId;
    qb::Any village;
    qb::Any villageId;
    qb::Any address;
    OptText firstName;
    OptText middleName;
    OptText lastName;
    OptText gender;
    // Holds a calendar day without a time or zone, so no zone conversion can shift a birthday.
    std::optional<QDate> dateOfBirth;
    // The password_otp entry has no member behind it, so code that fills or copies a User never
    // handles that value.
    static constexpr auto fields = std::tuple{
        qb::field("id", &User::id),
        qb::field("code", &User::code),
        qb::field("name", &User::name),
        qb::field("phone", &User::phone),
        qb::field("email", &User::email),
        qb::field("status", &User::status),
        qb::field("picture", &User::picture),
        qb::field("blocked", &User::blocked),
        qb::field("blocked_reason", &User::blockedReason),
        qb::field("user_id", &User::userId),
        qb::field("referral", &User::referral),
        qb::field("country_id", &User::countryId),
        qb::field("province", &User::province),
        qb::field("province_id", &User::provinceId),
        qb::field("city", &User::city),
        qb::field("city_id", &User::cityId),
        qb::field("district", &User::district),
        qb::field("district_id", &User::districtId),
        qb::field("village", &User::village),
        qb::field("village_id", &User::villageId),
        qb::field("address", &User::address),
        qb::checked<qb::Any>("password_otp"),
        qb::field("first_name", &User::firstName),
        qb::field("middle_name", &User::middleName),
        qb::field("last_name", &User::lastName),
        qb::field("gender", &User::gender),
        qb::field("date_of_birth", &User::dateOfBirth)};
};

// Links a lead to a person. The ids user_id and user_contact_id are separate keys, both text, so
// mixing them up would still compile.
struct Contact {
    OptText id;
    OptText userId;
    OptText type;
    OptText relation;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userContactId;
    // The phone and email live here, two optionals below the row: the row's contact and then this
    // user both need a test. The row's client_name needs only one.
    std::optional<User> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Contact::id),
        qb::field("user_id", &Contact::userId),
        qb::field("type", &Contact::type),
        qb::field("relation", &Contact::relation),
        qb::field("created_by", &Contact::createdBy),
        qb::field("updated_by", &Contact::updatedBy),
        qb::field("created_at", &Contact::createdAt),
        qb::field("updated_at", &Contact::updatedAt),
        qb::field("user_contact_id", &Contact::userContactId),
        qb::field("user", &Contact::user)};
};

using ContactAddress = shared::ContactAddressT<ReplyTag>;
using History = shared::HistoryT<ReplyTag>;

// One lead row. `propose_at`, `project_no` and `bid_no` keep whatever came.
struct Datum {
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
    // The one whole number among the row's own keys. It is optional, so a lead without a priority
    // is not the same as one with priority 0.
    std::optional<qint64> priority;
    // Prices, percentages and amounts in this row are text, so a caller must parse them before
    // adding or sorting; compared as text, "90" comes after "100".
    OptText priceOffer;
    OptText priceAmount;
    OptText surveyAt;
    qb::Any proposeAt;
    // The row's own loose address value, separate from contact_address, which is read into a typed
    // struct further down. Neither fills in for the other here.
    qb::Any address;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    qb::Any projectNo;
    qb::Any bidNo;
    OptText leadNo;
    // Discount, VAT, deposit and ROI each come as a percent and an amount. Both are read as sent,
    // so changing one in memory leaves the other, and the totals, as they were.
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
    // The row's own user id, read apart from the user_id inside contact; the two are not compared
    // here.
    OptText userId;
    std::optional<Contact> contact;
    std::optional<ContactAddress> contactAddress;
    // An empty list covers a lead without history, so a caller taking the first or last entry must
    // check for empty first.
    QList<History> histories;
    // The entries pair key and member by hand, and many members share one type, so a wrong pairing
    // such as vat_amount with vatPercent would compile and show up only in the data.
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
        qb::field("price_offer", &Datum::priceOffer),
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
        qb::field("contact", &Datum::contact),
        qb::field("contact_address", &Datum::contactAddress),
        qb::field("histories", &Datum::histories)};
};

using Meta = PageMeta;
using Links = PageLinks;
using Link = PageLink;
using Data = PagedList<Datum>;

struct LeadListResponseModel {
    std::optional<bool> status;
    OptText message;
    // The page is optional, so a reply can carry a status and message without it. Test it before
    // reading rows.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &LeadListResponseModel::status),
                                              qb::field("message", &LeadListResponseModel::message),
                                              qb::field("data", &LeadListResponseModel::data)};
};

}  // namespace crm::lead_list

namespace crm {
using LeadListResponseModel = lead_list::LeadListResponseModel;
}
