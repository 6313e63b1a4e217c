#include "datalayers/models/global/precise_date_time.h"

namespace shared {

namespace {
// The sub-millisecond digits of a fraction of seconds: the fourth to sixth digit, later ones
// dropped. The lenient reader has already checked the text's form, so the seconds sit at 17.
int preciseSubMillis(std::string_view s) {
    if (s.size() <= 20 || s[16] != ':' || (s[19] != '.' && s[19] != ',')) return 0;
    int us = 0, scale = 100;
    for (std::size_t p = 20, k = 0; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p, ++k) {
        if (k < 3 || k >= 6) continue;
        us += (s[p] - '0') * scale;
        scale /= 10;
    }
    return us;
}

// A zone is "Z" at the end or a sign after the date (the time itself holds no sign).
bool preciseNamesZone(std::string_view s) {
    if (s.empty()) return false;
    if (s.back() == 'Z' || s.back() == 'z') return true;
    return s.find_first_of("+-", 10) != std::string_view::npos;
}
}  // namespace

std::optional<PreciseDateTime> PreciseDateTime::parse(std::string_view text) {
    auto dt = qb::parseIsoDateTime(text, /*wallClock=*/true);
    if (!dt) return std::nullopt;
    PreciseDateTime v;
    v.zoned = preciseNamesZone(text);
    v.at = dt->toUTC();
    v.microseconds = preciseSubMillis(text);
    return v;
}

QString PreciseDateTime::text() const {
    const QDate d = at.date();
    const QTime t = at.time();
    QString s = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                    .arg(d.year(), 4, 10, QLatin1Char('0'))
                    .arg(d.month(), 2, 10, QLatin1Char('0'))
                    .arg(d.day(), 2, 10, QLatin1Char('0'))
                    .arg(t.hour(), 2, 10, QLatin1Char('0'))
                    .arg(t.minute(), 2, 10, QLatin1Char('0'))
                    .arg(t.second(), 2, 10, QLatin1Char('0'))
                    .arg(t.msec(), 3, 10, QLatin1Char('0'));
    if (microseconds != 0) s += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    if (zoned) s += QLatin1Char('Z');
    return s;
}

bool PreciseDateTime::readJson(const qb::Json& j, PreciseDateTime& out) {
    if (!j.is_string()) return false;
    auto v = parse(j.get_ref<const std::string&>());
    if (!v) return false;
    out = std::move(*v);
    return true;
}

qb::Json PreciseDateTime::writeJson() const {
    return qb::Json(text().toStdString());
}

}  // namespace shared
