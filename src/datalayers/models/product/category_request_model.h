/*
 * Carries a main category's name, description and status as plain texts; a member left unset is
 * still written, as an empty text.
 */
#pragma once
#include "platform/record.h"

namespace product {

struct CategoryRequestModel {
    QString name;
    QString desc;
    QString status;  // "Active" or "Inactive"
    static constexpr auto fields =
        std::tuple{qb::field("name", &CategoryRequestModel::name), qb::field("desc", &CategoryRequestModel::desc),
                   qb::field("status", &CategoryRequestModel::status)};

    qb::Json toMap() const;
    QString toJson() const;
};

}  // namespace product
