#pragma once
// The age of a notification: relative ("5 minutes ago") below 7 whole days, else its date.
#include <QDateTime>
#include <QString>

class NotificationAge {
public:
    // `createdAt` is an ISO 8601 text; one that holds no date-time gives the empty text.
    static QString label(const QString& createdAt, const QDateTime& now = QDateTime::currentDateTime());
    // English relative time of `time` seen from `now`: "a few seconds ago", "an hour ago",
    // "3 days ago", "in 2 hours".
    static QString relative(const QDateTime& time, const QDateTime& now);
};
