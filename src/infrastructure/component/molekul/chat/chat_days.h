#pragma once
// The day blocks of the open room's message list: a message's day key and the label over its
// block, both against a given current local time.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

struct ChatDays {
    // The date of `createdAt` as written, read as "yyyy-MM-dd HH:mm" ("T" or a space between
    // date and time; whatever follows the minutes is ignored). A missing or unreadable text
    // falls on the day of `now`.
    static QDate dayKey(const std::optional<QString>& createdAt, const QDateTime& now);
    // Year, month and day of month equal those of `now`.
    static bool isToday(QDate date, const QDateTime& now);
    // "Today", "Yesterday", the English weekday, or "d/M/yyyy" from seven whole days on.
    static QString dayLabel(QDate key, const QDateTime& now);
};
