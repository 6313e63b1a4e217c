#pragma once
// A project's title: its number, "-" and the sub-number, a blank and its site. The project
// screen's cards, the CRM's project tab and both project pages show it.
#include <QString>

#include <optional>

namespace projecttitle {

// `site` absent: the record has no contact address, and the title is the number alone. A
// sub-number that is absent, empty or "null" is left out, as is the sub-number when
// `withSub` is false (the report dialog's heading).
QString titleOf(const std::optional<QString>& number, const std::optional<QString>& sub,
                const std::optional<QString>& site, bool withSub = true);

// The same from a list row or a project record.
template <class Record>
QString title(const Record& r, bool withSub = true) {
    std::optional<QString> site;
    if (r.contactAddress) site = r.contactAddress->name.value_or(QString());
    return titleOf(r.projectNo, r.projectSub, site, withSub);
}

}  // namespace projecttitle
