#pragma once
// A date-time key that is written back as its date alone ("yyyy-MM-dd"): a survey bill's date, a
// user's birthday, a payment receipt's date.
#include "platform/record.h"

namespace shared {

struct DayDate {
    QDateTime at;
    static bool readJson(const qb::Json& j, DayDate& out);
    qb::Json writeJson() const;
    friend bool operator==(const DayDate&, const DayDate&) = default;
};

}  // namespace shared
