/*
 * Reads a page of quotations through `ListResponse`, which keeps the status and the rows. Each
 * quotation keeps its own amounts as texts and its user as a nested record. The quotation's lines
 * are read as `DataQuotationDetail` only to test their shape, and the result is dropped. The
 * record types are defined before `DataQuotation`, because its tuple and its optional user need
 * them complete.
 */
#pragma once
// The quotations of the shop and of the quotation list, with the user who made each.
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"

#include <QDateTime>

namespace product {

// Read so that a reply with malformed lines is refused; no screen shows them.
struct DataQuotationDetail {
    std::optional<QString> id;
    std::optional<QString> qty;
    std::optional<QString> price;
    std::optional<QString> amount;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Checking reaches one level further down: `product` is tested against the keys of
    // `DataProduct`, so tightening a type in that row also affects which quotation replies are
    // accepted.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataQuotationDetail::id),
        qb::checked<QString>("quotation_id"),
        qb::checked<QString>("product_name"),
        qb::checked<QString>("product_id"),
        qb::field("qty", &DataQuotationDetail::qty),
        qb::field("price", &DataQuotationDetail::price),
        qb::field("amount", &DataQuotationDetail::amount),
        qb::field("created_by", &DataQuotationDetail::createdBy),
        qb::checked<QString>("updated_by"),
        qb::field("created_at", &DataQuotationDetail::createdAt),
        qb::field("updated_at", &DataQuotationDetail::updatedAt),
        qb::checked<DataProduct>("product")};
};

// Another user's `password_otp` (a reset credential) is neither read nor kept.
struct DataUser {
    // Every member is optional, so a screen has to handle a user without a name, picture or
    // address.
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> picture;
    std::optional<QString> userId;
    std::optional<QString> referral;
    std::optional<QString> province;
    std::optional<QString> city;
    std::optional<QString> district;
    std::optional<QString> village;
    std::optional<QString> address;
    std::optional<QString> firstName;
    std::optional<QString> middleName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    // Kept as a date and time, while the `createdAt` and `updatedAt` members of the quotation
    // records stay texts.
    std::optional<QDateTime> dateOfBirth;
    // The key types are deliberately uneven: most `_old` ids are whole numbers, `province_id` to
    // `village_id` are texts, and `country_id` is a whole number again. Copying the type of a
    // neighbouring entry can make a valid reply unreadable. The region names are kept, but none of
    // the region ids are.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataUser::id),
        qb::checked<QString>("code"),
        qb::field("name", &DataUser::name),
        qb::field("phone", &DataUser::phone),
        qb::field("email", &DataUser::email),
        qb::field("status", &DataUser::status),
        qb::field("picture", &DataUser::picture),
        qb::checked<QString>("blocked"),
        qb::checked<QString>("blocked_reason"),
        qb::field("user_id", &DataUser::userId),
        qb::field("referral", &DataUser::referral),
        qb::checked<qint64>("country_id_old"),
        qb::field("province", &DataUser::province),
        qb::checked<qint64>("province_id_old"),
        qb::field("city", &DataUser::city),
        qb::checked<qint64>("city_id_old"),
        qb::field("district", &DataUser::district),
        qb::checked<qint64>("district_id_old"),
        qb::field("village", &DataUser::village),
        qb::checked<qb::Any>("village_id_old"),
        qb::field("address", &DataUser::address),
        qb::field("first_name", &DataUser::firstName),
        qb::field("middle_name", &DataUser::middleName),
        qb::field("last_name", &DataUser::lastName),
        qb::field("gender", &DataUser::gender),
        qb::field("date_of_birth", &DataUser::dateOfBirth),
        qb::checked<qb::Any>("country_id_old_2"),
        qb::checked<QString>("province_id"),
        qb::checked<QString>("city_id"),
        qb::checked<QString>("district_id"),
        qb::checked<QString>("village_id"),
        qb::checked<qint64>("country_id")};
};

// The amounts come from the reply as texts, and nothing here adds them up or compares them, so the
// total after discount, the VAT and the final total are separate values that may each be absent.
struct DataQuotation {
    std::optional<QString> id;
    std::optional<QString> code;
    std::optional<QString> subject;
    std::optional<QString> address;
    std::optional<QString> discountPercent;
    std::optional<QString> discountAmount;
    std::optional<QString> totalAfterDiscount;
    std::optional<QString> vatPercent;
    std::optional<QString> vatAmount;
    std::optional<QString> totalFinal;
    // The address of the quotation document.
    std::optional<QString> quotation;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<DataUser> user;
    // `gross_amount` is checked but not kept, so the amount before discount is not available to
    // callers. `quotation_details` names the whole list type, which applies the line check to its
    // elements; without this entry the lines would not be looked at.
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataQuotation::id),
        qb::field("code", &DataQuotation::code),
        qb::field("subject", &DataQuotation::subject),
        qb::field("address", &DataQuotation::address),
        qb::checked<QString>("gross_amount"),
        qb::field("discount_percent", &DataQuotation::discountPercent),
        qb::field("discount_amount", &DataQuotation::discountAmount),
        qb::field("total_after_discount", &DataQuotation::totalAfterDiscount),
        qb::field("vat_percent", &DataQuotation::vatPercent),
        qb::field("vat_amount", &DataQuotation::vatAmount),
        qb::field("total_final", &DataQuotation::totalFinal),
        qb::field("quotation", &DataQuotation::quotation),
        qb::field("created_by", &DataQuotation::createdBy),
        qb::checked<QString>("updated_by"),
        qb::field("created_at", &DataQuotation::createdAt),
        qb::field("updated_at", &DataQuotation::updatedAt),
        qb::checked<QList<DataQuotationDetail>>("quotation_details"),
        qb::field("user", &DataQuotation::user)};
};

using QuotationListResponseModel = ListResponse<DataQuotation>;

}  // namespace product
