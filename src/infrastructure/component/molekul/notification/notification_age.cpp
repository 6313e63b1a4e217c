/*
 * Turns a notification's creation text into the age shown beside it. The text is parsed first,
 * then the number of whole days picks between a relative phrase and a calendar date.
 */
#include "infrastructure/component/molekul/notification/notification_age.h"

#include "platform/record.h"

#include <QLocale>

#include <cmath>

QString NotificationAge::relative(const QDateTime& time, const QDateTime& now) {
    const qint64 ms = now.toMSecsSinceEpoch() - time.toMSecsSinceEpoch();
    const double absMs = std::abs(double(ms));
    // Each unit rounded from the exact span, with the usual thresholds of relative dates.
    const double seconds = std::round(absMs / 1000.0);
    // The rounded units overlap, so the order of the tests below decides. 89 s rounds to 1 minute
    // and gives "a minute", 90 s to "2 minutes"; 45 minutes round to 1 hour and give "an hour".
    const double minutes = std::round(absMs / 60000.0);
    const double hours = std::round(absMs / 3600000.0);
    const double days = std::round(absMs / 86400000.0);
    QString span;
    if (seconds < 45) span = QStringLiteral("a few seconds");
    else if (minutes <= 1) span = QStringLiteral("a minute");
    else if (minutes < 45) span = QStringLiteral("%1 minutes").arg(qint64(minutes));
    else if (hours <= 1) span = QStringLiteral("an hour");
    else if (hours < 22) span = QStringLiteral("%1 hours").arg(qint64(hours));
    else if (days <= 1) span = QStringLiteral("a day");
    else span = QStringLiteral("%1 days").arg(qint64(days));
    return ms < 0 ? QStringLiteral("in ") + span : span + QStringLiteral(" ago");
}

QString NotificationAge::label(const QString& createdAt, const QDateTime& now) {
    const auto created = qb::detail::parseIsoDateTime(createdAt.toStdString());
    if (!created) return QString();
    // Whole days, truncated: a time in the future counts as below 7.
    const qint64 wholeDays = created->msecsTo(now) / 86400000;
    // 6 days and 23 hours are still 6 whole days, yet relative() rounds them and says "7 days
    // ago".
    if (wholeDays < 7) return relative(*created, now);
    // The English locale keeps the month names English whatever the system language is.
    return QLocale(QLocale::English).toString(created->toLocalTime(), QStringLiteral("dd MMM yyyy"));
}
