/*
 * Groups three reply shapes that differ in what sits beside `success`. The account reply has a
 * text message and one optional record, the customer list has an object as its message and a list
 * as its data, and the last shape has the text alone. Separate namespaces keep the helper types
 * apart, and the aliases at the end lift the names callers use into `users`.
 */
#pragma once
// The energy-data service's account calls: the account of an e-mail, the company's customer
// references, and the plain reply of sign-up and removal. These replies carry `success`.
#include "platform/record.h"

namespace users::user_company {

using OptText = std::optional<QString>;

struct Data {
    OptText userId;
    OptText email;
    OptText company;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("user_id", &Data::userId), qb::field("email", &Data::email),
                   qb::field("company", &Data::company), qb::field("created_at", &Data::createdAt),
                   qb::field("updated_at", &Data::updatedAt)};
};

struct UserCompanyReponseModel {
    // Has three states: absent, true and false. Testing the optional by itself only tells that a
    // value is there, so a reply with `success` false would pass such a test.
    std::optional<bool> success;
    OptText message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("success", &UserCompanyReponseModel::success),
                                              qb::field("message", &UserCompanyReponseModel::message),
                                              qb::field("data", &UserCompanyReponseModel::data)};
};

}  // namespace users::user_company

namespace users::list_company {

// Here the message is an object with a `text` key, where the account reply has a bare string.
// Using one type for both would not fit either reply.
struct Message {
    std::optional<QString> text;
    static constexpr auto fields = std::tuple{qb::field("text", &Message::text)};
};

// One customer reference: a company with its site.
struct CustomerReference {
    std::optional<QString> company;
    std::optional<QString> siteName;
    std::optional<double> capacity;
    std::optional<double> harvestRatio;
    std::optional<qint64> sites;
    // These keys are in camel case, such as `siteName`, while the account record above uses
    // underscores, such as `user_id`.
    static constexpr auto fields =
        std::tuple{qb::field("company", &CustomerReference::company), qb::field("siteName", &CustomerReference::siteName),
                   qb::field("capacity", &CustomerReference::capacity),
                   qb::field("harvestRatio", &CustomerReference::harvestRatio),
                   qb::field("sites", &CustomerReference::sites)};
};

struct ListCustomerResponseModel {
    std::optional<bool> success;
    std::optional<Message> message;
    // Not optional, so an empty list does not tell whether the reply held no references or no
    // `data` at all; look at `success` for the outcome.
    QList<CustomerReference> data;
    static constexpr auto fields = std::tuple{qb::field("success", &ListCustomerResponseModel::success),
                                              qb::field("message", &ListCustomerResponseModel::message),
                                              qb::field("data", &ListCustomerResponseModel::data)};
};

}  // namespace users::list_company

namespace users {

struct GlobalSystemData {
    std::optional<bool> success;
    std::optional<QString> message;
    static constexpr auto fields =
        std::tuple{qb::field("success", &GlobalSystemData::success), qb::field("message", &GlobalSystemData::message)};
};

using UserCompanyReponseModel = user_company::UserCompanyReponseModel;
using ListCustomerResponseModel = list_company::ListCustomerResponseModel;
using CustomerReference = list_company::CustomerReference;

}  // namespace users
