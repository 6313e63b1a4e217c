#pragma once
// The name a contact shows under: its user's first, middle and last name, or the e-mail when the
// user has no first name. The lead form writes it in title case (its choices), the lead detail
// as the server wrote it.
#include "infrastructure/component/extentions/string_extension.h"
#include "platform/record.h"

#include <QString>

#include <optional>

namespace crmname {

inline QString textOf(const std::optional<QString>& v) {
    return v.value_or(QString());
}
inline QString textOf(const qb::Json& v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

template <class User>
QString contactName(const std::optional<User>& user, bool titleCase) {
    if (!user) return {};
    const QString first = textOf(user->firstName);
    if (first.isEmpty()) return textOf(user->email);
    const QString middle = textOf(user->middleName);
    const QString last = textOf(user->lastName);
    const QString name = middle.isEmpty() ? first + u' ' + last : first + u' ' + middle + u' ' + last;
    return titleCase ? StringExtension::toTitleCase(name) : name;
}

}  // namespace crmname
