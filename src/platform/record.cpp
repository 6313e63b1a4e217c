#include "platform/record.h"
#include "platform/rx.h"

#include <QThreadPool>
#include <QTimeZone>

namespace qb {

namespace {
// Whether no array or object in the text nests deeper than `limit`. Strings are skipped, so a
// bracket inside a text never counts; a text that is no JSON fails in the parser anyway.
bool nestingWithin(const char* p, const char* end, int limit) {
    int depth = 0;
    bool inString = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (inString) {
            if (c == '\\') {
                if (++p == end) break;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}
}  // namespace

Json parseJson(const QByteArray& body) {
    if (!nestingWithin(body.constBegin(), body.constEnd(), kMaxJsonDepth)) return Json(Json::value_t::discarded);
    return Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

}  // namespace qb

namespace qb::detail {

namespace {
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// A wall-clock time of the machine's zone. One that falls in a daylight-saving gap does not
// exist there; it is read with the offset in force before the gap, which moves it forward by the
// gap's length (02:30 on a spring-forward night becomes 03:30), so it stays a valid value.
QDateTime machineLocal(const QDate& date, const QTime& time) {
    QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid()) return local;
    const QDateTime dayBefore = QDateTime(date, time, Qt::UTC).addDays(-1);
    const int offsetBefore = QTimeZone::systemTimeZone().offsetFromUtc(dayBefore);
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetBefore).toLocalTime();
}
}  // namespace

std::optional<QDateTime> parseIsoDateTime(std::string_view s, bool wallClock) {
    // A wall clock keeps the written fields as they are, as a UTC value.
    const auto localDateTime = [wallClock](const QDate& date, const QTime& time) {
        return wallClock ? QDateTime(date, time, Qt::UTC) : machineLocal(date, time);
    };
    int y, mo, d;
    if (!digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
        !digits(s, 8, 2, d))
        return std::nullopt;
    QDate date(y, mo, d);
    if (!date.isValid()) return std::nullopt;
    if (s.size() == 10) return localDateTime(date, QTime(0, 0));
    const char sep = s[10];
    if (sep != 'T' && sep != 't' && sep != ' ') return std::nullopt;
    std::size_t p = 11;
    int h, mi, sec = 0, ms = 0;
    if (!digits(s, p, 2, h)) return std::nullopt;
    p += 2;
    if (p >= s.size() || s[p] != ':' || !digits(s, p + 1, 2, mi)) return std::nullopt;
    p += 3;
    if (p < s.size() && s[p] == ':') {
        if (!digits(s, p + 1, 2, sec)) return std::nullopt;
        p += 3;
        if (p < s.size() && (s[p] == '.' || s[p] == ',')) {
            std::size_t start = ++p;
            int scale = 100;
            while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
                ms += (s[p] - '0') * scale;
                scale /= 10;
                ++p;
            }
            if (p == start) return std::nullopt;
        }
    }
    QTime time(h, mi, sec, ms);
    if (!time.isValid()) return std::nullopt;
    if (p == s.size()) return localDateTime(date, time);
    if ((s[p] == 'Z' || s[p] == 'z') && p + 1 == s.size()) return QDateTime(date, time, Qt::UTC);
    if (s[p] == '+' || s[p] == '-') {
        const int sign = s[p] == '-' ? -1 : 1;
        int oh, om = 0;
        if (!digits(s, p + 1, 2, oh)) return std::nullopt;
        std::size_t q = p + 3;
        if (q < s.size() && s[q] == ':') ++q;
        if (q < s.size()) {
            if (!digits(s, q, 2, om)) return std::nullopt;
            q += 2;
        }
        if (q != s.size() || oh > 23 || om > 59) return std::nullopt;
        return QDateTime(date, time, Qt::OffsetFromUTC, sign * (oh * 3600 + om * 60));
    }
    return std::nullopt;
}

QString writeIsoDateTime(const QDateTime& dt) {
    return dt.toString(Qt::ISODateWithMs);
}

}  // namespace qb::detail

namespace qb {

void releaseOffThread(std::shared_ptr<void> value) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool) return;  // the program is ending: freed here
    pool->start([value = std::move(value)]() mutable { value.reset(); });
}

}  // namespace qb
