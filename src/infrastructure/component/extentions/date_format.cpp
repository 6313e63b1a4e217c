/*
 * Formats dates as English text, counts months between dates and translates date patterns into
 * Qt's syntax. Date objects given to the fixed formats are converted to local time, while texts
 * with a zone are shown in UTC, so one moment can show different days on the two paths. The
 * pattern functions translate the pattern first and then format or parse without any zone change.
 * Invalid or unreadable dates give an empty text.
 */
#include "date_format.h"

#include "platform/record.h"

#include <QLocale>
#include <optional>

namespace {
const QLocale& english() {
    // A fixed locale keeps month and weekday names in English whatever the system language is.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString localPattern(const QDateTime& value, const QString& pattern) {
    if (!value.isValid()) return {};
    // The day can move with the zone: seven hours ahead of UTC, 20:00 UTC on the 5th is shown as
    // the 6th.
    return english().toString(value.toLocalTime(), pattern);
}

// Date texts are read the way reply records read them; a time with a zone is taken as its UTC
// time, whose fields are then what is shown; one without a zone shows its wall clock as written,
// also inside a daylight-saving gap.
std::optional<QDateTime> parseDate(const QString& value) {
    auto parsed = qb::parseIsoDateTime(value.toStdString(), true);
    if (parsed) parsed = parsed->toUTC();
    return parsed;
}

QString formatText(const QString& text, const QString& pattern) {
    const auto value = parseDate(text);
    return value ? english().toString(*value, pattern) : QString();
}
}  // namespace

QString FormatTime::toDateFull(const QDateTime& value) {
    return localPattern(value, QStringLiteral("dd MMMM yyyy"));
}

QString FormatTime::toDateStrip(const QDateTime& value) {
    return localPattern(value, QStringLiteral("dd-MM-yyyy"));
}

QString FormatTime::toMonthYear(const QDateTime& value) {
    return localPattern(value, QStringLiteral("MMMM yyyy"));
}

QString FormatTimeString::toYearFormat(const QString& value) {
    return formatText(value, QStringLiteral("yyyy"));
}

QString FormatTimeString::toMountFormat(const QString& value) {
    return formatText(value, QStringLiteral("MMMM"));
}

QString FormatTimeString::asSent(const QString& value, const QString& pattern) {
    return formatText(value, pattern);
}

// Adds one month once the end's day of the month has reached the start's; the time of day plays no
// part. From 15 January, 15 March gives 3 and 14 March gives 2, and a date compared with itself
// gives 1.
int calculateMonthDifference(const QDateTime& start, const QDateTime& end) {
    const QDate s = start.date(), e = end.date();
    return 12 * (e.year() - s.year()) + (e.month() - s.month()) + (e.day() >= s.day() ? 1 : 0);
}

QString DateFormater::calculateDateDifference(const QString& start, const QString& end) {
    const auto s = parseDate(start), e = parseDate(end);
    if (!s || !e) return {};
    return QString::number(calculateMonthDifference(*s, *e));
}

// Takes the pattern apart in runs of one repeated character, each run being one field: "EEEE, d
// MMM y" becomes "dddd, d MMM yyyy".
QString DatePattern::toQt(const QString& pattern) {
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // A quoted literal passes whole, quotes included ("''" is one quote in both).
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            // A quote that is never closed takes the rest of the pattern as text.
            const qsizetype stop = end < 0 ? pattern.size() : end + 1;
            out += pattern.mid(i, stop - i);
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        const QString same = pattern.mid(i, run);
        switch (c.unicode()) {
        // Qt has no one-letter year field, so every length but two becomes the four-digit year.
        case 'y': out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        // Qt writes weekday names with d: up to three E give the short name, four or more the full
        // one.
        case 'E': out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd"); break;
        case 'M': out += run > 4 ? QStringLiteral("MMMM") : same; break;
        // Three d would mean a weekday name to Qt, so longer runs are cut to the two-digit day.
        case 'd': out += run > 2 ? QStringLiteral("dd") : same; break;
        case 'H': case 'h': case 'm': case 's': out += run > 2 ? same.left(2) : same; break;
        // A run of any length becomes one marker, whose presence also makes Qt count h in twelve
        // hours.
        case 'a': out += QStringLiteral("AP"); break;
        default:
            // Qt reads other letters as fields of its own ("t", "z"): keep them as text.
            out += c.isLetter() ? QStringLiteral("'") + same + QStringLiteral("'") : same;
        }
        i += run;
    }
    return out;
}

QString DatePattern::format(const QDate& value, const QString& pattern) {
    return value.isValid() ? english().toString(value, toQt(pattern)) : QString();
}

QString DatePattern::format(const QDateTime& value, const QString& pattern) {
    return value.isValid() ? english().toString(value, toQt(pattern)) : QString();
}

QDate DatePattern::parse(const QString& text, const QString& pattern) {
    // Month and weekday names in the text must be English; a text that does not fit the pattern
    // gives an invalid date.
    return english().toDate(text, toQt(pattern));
}
