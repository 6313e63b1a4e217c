#pragma once
#include <QDateTime>
#include <QString>

// Date patterns with English month names. Invalid input gives the empty text.
class FormatTime {
public:
    // Each is shown in local time.
    static QString toDateFull(const QDateTime& value);   // "05 March 2024"
    static QString toDateStrip(const QDateTime& value);  // "05-03-2024"
    static QString toMonthYear(const QDateTime& value);  // "March 2024"
};

// The same for a text holding an ISO 8601 date; a text that holds no date gives the empty text.
class FormatTimeString {
public:
    static QString toYearFormat(const QString& value);   // "2024"
    static QString toMountFormat(const QString& value);  // "March"
    // An ISO date-time text with `pattern` and English month names, not moved to the
    // workstation's zone: a text with a zone on its UTC clock, one without as written. A text
    // that holds no date-time gives the empty text.
    static QString asSent(const QString& value, const QString& pattern);
};

// The date patterns the system data pages and the site records are written in ("dd/MMMM/yyyy",
// "EEE, dd MMM yyyy", "y-MMMM-d", "MMMM yyy", "d MMMM y HH:mm:ss"), for Qt's formatter and
// parser, always with English names: "y" and "yyy" are the whole year, "EEE" the short weekday
// name, "EEEE" the long one; any other letter is kept as literal text.
class DatePattern {
public:
    static QString toQt(const QString& pattern);
    // The empty text for an invalid value.
    static QString format(const QDate& value, const QString& pattern);
    static QString format(const QDateTime& value, const QString& pattern);
    // An invalid date when `text` does not hold `pattern`.
    static QDate parse(const QString& text, const QString& pattern);
};

// Months a contract runs, counting the start month and the end month when its day is reached.
int calculateMonthDifference(const QDateTime& start, const QDateTime& end);

class DateFormater {
public:
    // The month count of two date texts as a decimal integer text; empty when either holds no date.
    static QString calculateDateDifference(const QString& start, const QString& end);
};
