/*
 * Reads a date-time from JSON text and writes back only its day, so the time of day does not
 * survive a round trip.
 */
#include "datalayers/models/global/day_date.h"

namespace shared {

bool DayDate::readJson(const qb::Json& j, DayDate& out) {
    if (!j.is_string()) return false;
    auto dt = qb::parseIsoDateTime(j.get_ref<const std::string&>());
    if (!dt) return false;
    out.at = *dt;
    return true;
}

qb::Json DayDate::writeJson() const {
    const QDate d = at.date();
    // Zero padding gives "2024-03-05", not "2024-3-5".
    return qb::Json(QStringLiteral("%1-%2-%3")
                        .arg(d.year(), 4, 10, QLatin1Char('0'))
                        .arg(d.month(), 2, 10, QLatin1Char('0'))
                        .arg(d.day(), 2, 10, QLatin1Char('0'))
                        .toStdString());
}

}  // namespace shared
