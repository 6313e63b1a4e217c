#pragma once
// One row of the alphabet-indexed contact list: the contact's texts and its group letter.
#include <QString>

#include <optional>

#include "infrastructure/component/extentions/azlistview/i_suspension_bean.h"

namespace contact {

struct ContactHelper : ISuspensionBean {
    QString id;
    QString userId;
    QString email;
    QString firstName;
    QString middleName;
    QString lastName;
    QString picture;
    QString tag;

    QString getSuspensionTag() const override { return tag; }

    // The group letter: empty for a contact without a user; else the first character of the
    // first name, upper-cased, or failing that of the e-mail (empty when both are missing).
    static QString tagFor(bool hasUser, const std::optional<QString>& firstName,
                          const std::optional<QString>& email);
};

}  // namespace contact
