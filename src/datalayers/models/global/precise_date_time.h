#pragma once
// A date-time key that keeps the fraction's microseconds, which QDateTime drops. A text that names
// a zone ("Z" or an offset) is kept as its UTC instant and written back ending in "Z"; a text
// without zone keeps its wall clock and is written back without one.
#include "platform/record.h"

#include <QDateTime>

#include <optional>
#include <string_view>

namespace shared {

struct PreciseDateTime {
    // The UTC instant of a zoned text, or the written fields of a zoneless one (as UTC fields),
    // to the millisecond.
    QDateTime at;
    // The microseconds below `at`'s milliseconds, 0 to 999.
    int microseconds = 0;
    // Whether the text named a zone.
    bool zoned = false;

    // The forms `qb::parseIsoDateTime` takes; nothing for any other text.
    static std::optional<PreciseDateTime> parse(std::string_view text);
    // Date, "T", the time with milliseconds, three more digits when the microseconds are not
    // zero, and "Z" when zoned.
    QString text() const;

    static bool readJson(const qb::Json& j, PreciseDateTime& out);
    qb::Json writeJson() const;
    friend bool operator==(const PreciseDateTime&, const PreciseDateTime&) = default;
};

}  // namespace shared
