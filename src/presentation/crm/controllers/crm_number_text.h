#pragma once
// Numbers the server sends as text, shown grouped with "." (0 decimals).
#include "infrastructure/component/extentions/format_number.h"

#include <QString>

#include <optional>

namespace crmnumber {

// "1500" or "1500.00" gives "1.500"; an absent or unreadable value gives the empty text.
inline QString grouped(const std::optional<QString>& value) {
    if (!value) return {};
    bool ok = false;
    const double number = value->trimmed().toDouble(&ok);
    return ok ? FormatNumber::convertToComa(number, 0) : QString();
}

// "1.500.000" gives "1500000": the form fields group thousands with ".", the server wants digits.
inline QString withoutDots(QString text) {
    return text.remove(u'.');
}

// The CRM's one text for a picture the server refused as too large.
inline QString uploadTooLarge() {
    return QStringLiteral(
        "Unable to upload picture: The file size exceeds the maximum limit. Please choose a smaller file size and try "
        "again");
}

}  // namespace crmnumber
